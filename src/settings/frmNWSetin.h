#pragma once

#include <string>

#include "platform/db/error.h"
#include "platform/ui/ui.h"

namespace pelk::settings {

// Where this station's data lies: alone ("Single", the program folder) or on a server's shared
// folder ("File Sharing"). The editor of the station's location (settings/station.h): loaded hidden
// by the location's first reader, its load puts the stored mode, server path and shared folder into
// the station's settings, which keep them until it unloads; what changes here is stored when the
// screen closes, and the next reader loads it again from the row.
class frmNWSetin : public ui::Form {
public:
    frmNWSetin();

    ui::Data DatSet{this, "DatSet"};
    ui::TextBox txtNWsetin{this, "txtNWsetin"};
    ui::TextBox txtPath{this, "txtPath"};
    ui::TextBox txtData{this, "txtData"};
    ui::TextBox Text1{this, "Text1"};
    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
    ui::Label Label3{this, "Label3"};
    ui::Label Label4{this, "Label4"};
    ui::Label Label5{this, "Label5"};
    ui::CommandButton cmdSingle{this, "cmdSingle"};
    ui::CommandButton cmdShare{this, "cmdShare"};
    ui::CommandButton cmdClose{this, "cmdClose"};
    ui::CommandButton Command1{this, "Command1"};
    ui::CommandButton Command2{this, "Command2"};
    ui::CommandButton Command3{this, "Command3"};

    void Form_Load() override;
    void cmdShare_Click();
    void cmdSingle_Click();
    void cmdClose_Click();

    // Reads the row afresh, showing it and putting it into the station's settings.
    db::Status readStoredRow();

private:
    void holdStoredRow();
};

}  // namespace pelk::settings
