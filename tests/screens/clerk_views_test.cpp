// What a clerk reads and touches on screens in the states a day brings: boxes switched off, a
// folio grown past its grid, a drop-down list touched on its text.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <filesystem>
#include <string>

#include "folio/frmRooms.h"
#include "payment/frmTender.h"
#include "platform/qt/look.h"
#include "platform/qt/qt_session.h"
#include "platform/ui/colors.h"
#include "platform/ui/input.h"
#include "platform/ui/runtime.h"
#include "reservations/frmReservAdd.h"
#include "setup/frmRegister2.h"
#include "shell/frmTimer.h"
#include "station.h"

using namespace pelk;
using namespace pelk::test;

namespace {

class ClerkViews : public Station {
protected:
    void save(ui::Form& form, const std::string& name) {
        QWidget* top = host().topLevelOf(form);
        ASSERT_TRUE(top);
        std::filesystem::create_directories(screensFolder());
        top->window()->grab().save(QString::fromStdString(screensFolder() + "/" + name + ".png"));
    }
};

// "Same as Guest Information" switches the four card address boxes off and paints them blue, as
// the design has it; what they hold still reads on that blue.
TEST_F(ClerkViews, CardAddressBoxesSwitchedOffStayReadable) {
    logIn();
    auto& form = static_cast<reservations::frmReservAdd&>(open("frmReservAdd"));
    ui::TextBox* boxes[] = {&form.txtCardAddrs, &form.txtCardCity, &form.txtCardState, &form.txtCardZip};
    for (ui::TextBox* box : boxes) ui::runEvent([box] { box->setText("12 Elm"); });
    touch(centreOf(form.chkSame));
    ASSERT_EQ(form.chkSame.value(), 1);
    host().sync();
    QtSession::settle();
    for (ui::TextBox* box : boxes) {
        SCOPED_TRACE(box->name());
        EXPECT_FALSE(box->enabled());
        auto* line = host().widgetOf(*box)->findChild<QLineEdit*>();
        ASSERT_TRUE(line);
        QColor text = line->palette().color(QPalette::Disabled, QPalette::Text);
        QColor back = line->palette().color(QPalette::Disabled, QPalette::Base);
        EXPECT_EQ(back, qt::toQColor(ui::color::kBlue)) << "the design's blue";
        EXPECT_GE(qt::contrastRatio(text, back), 2.5) << "text " << text.name().toStdString();
        // Drawn so: the box shows letters in that colour.
        EXPECT_GT(countColour(line->grab().toImage(), text, 24), 10);
    }
    save(form, "frmReservAdd_same_as_guest");
}

// The room screen's folio grid shows a line just added whole, a tenth one too, without the
// clerk scrolling.
TEST_F(ClerkViews, ALineAddedToTheFolioShowsWhole) {
    logIn();
    auto& rooms = static_cast<folio::frmRooms&>(open("frmRooms"));
    auto* table = qobject_cast<QTableWidget*>(host().widgetOf(rooms.grdOrderItems));
    ASSERT_TRUE(table);
    for (int line = 1; line <= 10; ++line) {
        ui::runEvent([&] { rooms.grdOrderItems.AddItem("1\tCoffee " + std::to_string(line) + "\t2.50\t"); });
        host().sync();
        QtSession::settle();
        int last = table->rowCount() - 1;
        QRect drawn = table->visualRect(table->model()->index(last, 1));
        EXPECT_TRUE(table->viewport()->rect().contains(drawn))
            << "line " << line << " at " << drawn.top() << ".." << drawn.bottom() << " of "
            << table->viewport()->height();
    }
    save(rooms, "frmRooms_tenth_line");
}

// No blank boxes the design does not have: the card processor's picture beside the card brand
// shows its words; the room screen's item grid, a few pixels high, is not drawn as a sliver under
// its buttons; the time clock's blank panel is a panel of the clock's colour, not an empty button.
TEST_F(ClerkViews, NoBlankBoxesWhereTheDesignHasNone) {
    logIn();
    auto& tender = static_cast<payment::frmTender&>(open("frmTender"));
    ui::runEvent([&] { tender.txtCardType.setText("VISA"); });
    host().sync();
    QtSession::settle();
    ASSERT_TRUE(tender.cmdVisa.visible());
    QWidget* logo = host().widgetOf(tender.ImgXcharge);
    ASSERT_TRUE(logo && logo->isVisible());
    QImage drawn = logo->grab().toImage();
    EXPECT_GT(drawn.width() * drawn.height() - countColour(drawn, logo->palette().color(QPalette::Window), 40), 50)
        << "the picture shows its words";
    save(tender, "frmTender_card");
    ui::runEvent([&] { tender.Unload(); });
    QtSession::settle();

    auto& rooms = static_cast<folio::frmRooms&>(open("frmRooms"));
    EXPECT_TRUE(rooms.dbList.visible());
    EXPECT_FALSE(host().widgetOf(rooms.dbList)->isVisible());
    ui::runEvent([&] { rooms.Unload(); });
    QtSession::settle();

    auto& clock = static_cast<shell::frmTimer&>(open("frmTimer"));
    QImage panel = host().widgetOf(clock.cmdDel)->grab().toImage();
    EXPECT_EQ(countColour(panel, qt::toQColor(clock.backColor()), 0), panel.width() * panel.height())
        << "one colour, no edge";
}

// A hub inside the main window offers no minimise box: minimised, it would be a bar too small for
// a finger, and a station without a window manager has no task bar to bring it back from.
TEST_F(ClerkViews, AWindowInsideTheMainWindowOffersNoMinimiseBox) {
    logIn();
    ui::Form& hub = open("frmBOffice");
    QWidget* w = host().canvasOf(hub);
    while (w && !qobject_cast<QMdiSubWindow*>(w)) w = w->parentWidget();
    ASSERT_TRUE(w) << "a window inside the main window";
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
}

// A touch on the text of a drop-down list that also takes typing opens its list, as one on its
// arrow does.
TEST_F(ClerkViews, ATouchOnADropDownListsTextOpensIt) {
    logIn();
    auto& wizard = static_cast<setup::frmRegister2&>(open("frmRegister2"));
    for (ui::ComboBox* box : {&wizard.cmbLevel, &wizard.cmbType}) {
        SCOPED_TRACE(box->name());
        auto* combo = qobject_cast<QComboBox*>(host().widgetOf(*box));
        ASSERT_TRUE(combo && combo->isEditable());
        ASSERT_GT(combo->count(), 0);
        QLineEdit* text = combo->lineEdit();
        touch(text->mapToGlobal(QPoint(4, text->height() / 2)));
        EXPECT_TRUE(combo->view()->isVisible()) << "the list is open";
        EXPECT_EQ(wizard.activeControl(), box);
        combo->hidePopup();
        QtSession::settle();
    }
}

}  // namespace
