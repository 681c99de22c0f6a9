// A box shown while this station holds a store's write lock fails a test on the Qt host, as it
// does on the scripted host, and waits for no clerk; once the unit of work has ended, the same box
// is shown as ever.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "folio/frmRooms.h"
#include "platform/db/catalogue.h"
#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/os/station.h"
#include "platform/ui/host.h"
#include "platform/ui/input.h"
#include "platform/ui/program.h"
#include "platform/ui/registry.h"
#include "platform/ui/runtime.h"
#include "qt_session.h"

using namespace pelk;
using namespace pelk::test;

namespace {

class WriteLockBoxes : public QtSession {
protected:
    WriteLockBoxes() {
        installProgram();
        ui::program().registerForms();
        db::Catalogue::instance().clear();
        ui::program().declareStores();
        EXPECT_TRUE(db::Catalogue::instance().ensureStores().empty());
        EXPECT_TRUE(os::markSetupDone());
        // Every window shown waiting is counted and closed at once, as a clerk's Escape would.
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            ++shown_;
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->close();
        });
        closer_.start(20);
    }
    ~WriteLockBoxes() override { db::Catalogue::instance().clear(); }

    // The messages of the test failures `fn` raised, kept from the test's own record.
    static std::vector<std::string> failuresOf(const std::function<void()>& fn) {
        testing::TestPartResultArray failures;
        {
            testing::ScopedFakeTestPartResultReporter seen(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            fn();
        }
        std::vector<std::string> messages;
        for (int k = 0; k < failures.size(); ++k) messages.emplace_back(failures.GetTestPartResult(k).message());
        return messages;
    }

    QTimer closer_;
    int shown_ = 0;
};

TEST_F(WriteLockBoxes, ABoxUnderAWriteLockFailsTheTestAndIsNotShown) {
    const std::string path = os::programPath("ZuReserv.mdb");
    struct Case {
        const char* name;
        std::function<void()> box;
    } cases[] = {
        {"a message box", [] { ui::MsgBox("Error #: 3163", ui::kCritical); }},
        {"an input box", [] { (void)ui::InputBox("Room?"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown_ = 0;
        db::UnitOfWork work;
        ASSERT_TRUE(work.begin({path}).ok());
        std::vector<std::string> failures = failuresOf(c.box);
        work.rollback();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find("write lock of"), std::string::npos) << failures[0];
        EXPECT_EQ(shown_, 0);

        // The unit of work over, the clerk is told.
        EXPECT_EQ(failuresOf(c.box).size(), 0u);
        EXPECT_EQ(shown_, 1);
    }
}

// The room screen's guest write refused (a street longer than its field) is told after the
// rollback; the next save then shows no box while it holds the stores' write locks.
TEST_F(WriteLockBoxes, TheSaveAfterARefusedGuestWriteShowsNoBoxUnderItsLocks) {
    auto stays = db::Database::open(os::programPath("ZuReserv.mdb"));
    ASSERT_TRUE(
        stays->execute("INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1) VALUES ('Ann', '555-1000', '101')").ok());
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    ASSERT_TRUE(rooms.datVRoom.Refresh());
    ASSERT_TRUE(rooms.datVRoom.Recordset().FindFirst("sLast_na = 'Ann'"));
    rooms.keepOwnStay(*rooms.datVRoom.Recordset().bookmark());
    rooms.txtRoom.setText("101");
    rooms.txtIDnu.setText("N9");
    rooms.txtAdds.setText(std::string(256, 'x'));
    rooms.Show();
    settle();
    ui::runEvent([&] { ui::input::click(rooms.cmdSave); });
    EXPECT_EQ(shown_, 1) << "the refusal, told after the rollback";
    rooms.txtAdds.setText("12 Main St");
    ui::runEvent([&] { ui::input::click(rooms.cmdSave); });
    EXPECT_EQ(shown_, 1);
    auto stored = db::Database::open(os::programPath("ZuReserv.mdb"))->openRecordset("tblReserv");
    EXPECT_EQ(stored->fieldText("szID_nu"), "N9");
    EXPECT_EQ(stored->fieldText("szStreet_ad"), "12 Main St");
}

}  // namespace
