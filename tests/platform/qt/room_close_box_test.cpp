// The room screen's own close box in its title bar does what its Close button does: a folio with a
// charge not stored yet is not thrown away without a word.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "folio/frmRooms.h"
#include "platform/db/catalogue.h"
#include "platform/os/station.h"
#include "platform/ui/program.h"
#include "platform/ui/registry.h"
#include "qt_session.h"

using namespace pelk;
using namespace pelk::test;

namespace {

class RoomCloseBox : public QtSession {
protected:
    RoomCloseBox() {
        installProgram();
        ui::program().registerForms();
        db::Catalogue::instance().clear();
        ui::program().declareStores();
        EXPECT_TRUE(db::Catalogue::instance().ensureStores().empty());
        EXPECT_TRUE(os::markSetupDone());
    }
    ~RoomCloseBox() override { db::Catalogue::instance().clear(); }
};

QAbstractButton* button(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) return b;
    return nullptr;
}

TEST_F(RoomCloseBox, AnUnsavedChargeAsksBeforeTheRoomScreenCloses) {
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    rooms.Show();
    settle();
    rooms.txtRate.setText("80.00");
    rooms.txtDate.setText("1");
    rooms.cmdAddto_Click();
    ASSERT_TRUE(rooms.hasUnsavedChanges());
    QWidget* window = host().topLevelOf(rooms);
    ASSERT_TRUE(window);

    // Cancel keeps the screen and its charge.
    QString asked;
    whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box);
        asked = box->text();
        ASSERT_TRUE(button(box, "Cancel"));
        button(box, "Cancel")->click();
    });
    window->close();
    settle();
    EXPECT_EQ(asked, "Save the changes to this folio?");
    ASSERT_TRUE(ui::forms().isLoaded<folio::frmRooms>());
    EXPECT_EQ(rooms.grdOrderItems.rows(), 3);
    EXPECT_TRUE(window->isVisible());

    // No lets it go, as the Close button's No does.
    asked.clear();
    whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box);
        asked = box->text();
        button(box, "No")->click();
    });
    window->close();
    settle();
    EXPECT_EQ(asked, "Save the changes to this folio?");
    EXPECT_FALSE(ui::forms().isLoaded<folio::frmRooms>());
}

}  // namespace
