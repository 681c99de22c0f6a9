/*
 * Registers each set-up screen's class with the form registry under its class name, so screens
 * looked up by name, like the wizard's steps, can be made; the set-up declares no data stores of
 * its own.
 */
#include <memory>

#include "platform/ui/registry.h"
#include "setup/frmExample.h"
#include "setup/frmRegister.h"
#include "setup/frmRegister0.h"
#include "setup/frmRegister1.h"
#include "setup/frmRegister2.h"
#include "setup/frmRegister2C.h"
#include "setup/frmRegister2b.h"
#include "setup/frmRegister3.h"
#include "setup/setup.h"

namespace pelk::setup {

// One line per screen.
void registerForms() {
    // Each text here must match the name the screen is looked up by elsewhere.
    ui::forms().registerForm<frmRegister>("frmRegister");
    ui::forms().registerForm<frmRegister0>("frmRegister0");
    ui::forms().registerForm<frmRegister1>("frmRegister1");
    ui::forms().registerForm<frmRegister2>("frmRegister2");
    ui::forms().registerForm<frmRegister2b>("frmRegister2b");
    ui::forms().registerForm<frmRegister2C>("frmRegister2C");
    ui::forms().registerForm<frmRegister3>("frmRegister3");
    ui::forms().registerForm<frmExample>("frmExample");
}

void declareStores() {}

}  // namespace pelk::setup
