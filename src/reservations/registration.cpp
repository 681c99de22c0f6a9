/*
 * Connects the reservations subsystem to the platform: the seven screens go to the form registry,
 * the five store declarations built in records.cpp go to the data catalogue, and the map's
 * one-time opening cost is handed to the map itself.
 */
#include <memory>

#include "platform/db/catalogue.h"
#include "platform/ui/registry.h"
#include "reservations/frmChkDate.h"
#include "reservations/frmCustmr.h"
#include "reservations/frmCustmrTr.h"
#include "reservations/frmMap.h"
#include "reservations/frmRepCustmr.h"
#include "reservations/frmReserv.h"
#include "reservations/frmReservAdd.h"
#include "reservations/records.h"
#include "reservations/reservations.h"

namespace pelk::reservations {

// One line per screen.
void registerForms() {
    // Each screen is filed under a string equal to its class name.
    ui::forms().registerForm<frmChkDate>("frmChkDate");
    ui::forms().registerForm<frmCustmr>("frmCustmr");
    ui::forms().registerForm<frmCustmrTr>("frmCustmrTr");
    ui::forms().registerForm<frmMap>("frmMap");
    ui::forms().registerForm<frmRepCustmr>("frmRepCustmr");
    ui::forms().registerForm<frmReserv>("frmReserv");
    ui::forms().registerForm<frmReservAdd>("frmReservAdd");
}

// One line per store; a failure to declare is a programming error the tests catch.
void declareStores() {
    (void)db::Catalogue::instance().declare(reservationStore());
    (void)db::Catalogue::instance().declare(checkedOutStore());
    (void)db::Catalogue::instance().declare(customerStore());
    (void)db::Catalogue::instance().declare(customerListStore());
    (void)db::Catalogue::instance().declare(orderTallyStore());
}

// Only forwards; the map's class does the preparing.
void readyMap() { frmMap::readyToOpen(); }

}  // namespace pelk::reservations
