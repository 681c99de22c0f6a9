/*
 * Step 5 form where the clerk picks this station's role with two option buttons; the
 * single-station option is preselected. DatSet binds a hidden box to the SetC field of tbSet in
 * the station store and reads it on load. Next with the first option unloads the step, stores the
 * single mode at once and ends in the printer settings. Next with the second option moves on to
 * step 6. Each link label opens the example form modally with its own explanation made visible.
 */
#include "setup/frmRegister2b.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/db/error.h"
#include "platform/os/paths.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "settings/data_path.h"
#include "settings/station.h"
#include "settings/stores.h"
#include "setup/frmExample.h"
#include "setup/road_end.h"

namespace pelk::setup {

namespace {

// Same face as the dialog font, at 13.5 for the statements and 12 for the links.
constexpr ui::FontRole kSans13{ui::font::kDialog.name, 13.5};
constexpr ui::FontRole kLinkFont{ui::font::kDialog.name, 12, true, false, true};

// Both link labels share one caption and look; only their click handlers tell them apart.
const std::initializer_list<ui::DesignProperty> kLink = {
    {"Caption", "View an example."}, {"Font", kLinkFont}, {"ForeColor", ui::color::kBlue}, {"BackStyle", 0}};

const ui::FormDesign kDesign{
    {},
    {
        {"lblPanel", {960, 1560, 9255, 3375}, {{"BackColor", ui::color::kWhite}}},
        {"Label3",
         {1200, 1680, 8895, 375},
         {{"Caption", "Select the statement that best describes this computer:"},
          {"Font", ui::font::kSans13Bold},
          {"BackStyle", 0}}},
        {"Option1",
         {1320, 2160, 8655, 735},
         {{"Caption",
           "I will use data directly from this computer.  Other computers in the network share data through this "
           "computer. "},
          {"Font", kSans13},
          {"BackColor", ui::color::kWhite},
          {"Value", true}}},
        {"Label1", {1800, 2940, 2295, 330}, kLink},
        {"Option2",
         {1320, 3600, 8655, 495},
         {{"Caption", "I will share datas through anothter computer on my network."},
          {"Font", kSans13},
          {"BackColor", ui::color::kWhite}}},
        {"Label2", {1800, 4140, 2295, 330}, kLink},
        {"txtNWsetin", {}, {{"Visible", false}}},
        {"DatSet", {}, {{"Connect", "Access 2000;"}, {"Visible", false}}},
    }};

}  // namespace

// The hidden box is bound before Form_Load reads, so it shows the current SetC field.
frmRegister2b::frmRegister2b() : WizardStep(5) {
    ui::applyDesign(*this, kDesign);
    DatSet.bind(txtNWsetin, "SetC");

    cmdNext.onClick([this] { cmdNext_Click(); });
    cmdClose.onClick([this] { cmdClose_Click(); });
    Label1.onClick([this] { Label1_Click(); });
    Label2.onClick([this] { Label2_Click(); });
}

// A failed read is reported, but the step stays usable for choosing and moving on.
void frmRegister2b::Form_Load() {
    WizardStep::Form_Load();
    DatSet.setDatabaseName(os::programPath(settings::kStationStore));
    DatSet.setRecordSource("SELECT * FROM tbSet ORDER BY ID ASC");
    if (db::Status read = DatSet.Refresh(); !read) DatSet.report(read.error());
}

void frmRegister2b::cmdNext_Click() {
    // With neither option set, Next does nothing.
    if (Option1.value()) {
        // If the step refuses to unload, no mode is stored and the clerk stays here.
        if (!Unload()) return;
        // The running program works on this station's own folder from now on: the mode is stored
        // as a value at once, so no screen holds it pending to write over what a later run of the
        // wizard stores, and a Network screen loaded meanwhile holds the row as it now stands.
        if (db::Status stored = settings::storeStationMode(settings::kModeSingle); !stored)
            DatSet.report(stored.error());
        showPrinterSettings();
    } else if (Option2.value()) {
        // The sharing choice stores nothing here; step 6 sets the mode after its test.
        goNext();
    }
}

void frmRegister2b::cmdClose_Click() { goBack(); }

void frmRegister2b::Label1_Click() {
    // Only lbl1 is made visible here. lbl2 keeps whatever visibility it already had on the same
    // example form.
    frmExample& example = ui::forms().get<frmExample>();
    example.lbl1.setVisible(true);
    example.Show(ui::kModal);
}

void frmRegister2b::Label2_Click() {
    frmExample& example = ui::forms().get<frmExample>();
    example.lbl2.setVisible(true);
    example.Show(ui::kModal);
}

}  // namespace pelk::setup
