/*
 * Tests that forms and controls drawn by the Qt host match their design: colours, twips turned
 * into pixels, live property changes, mouse pointers, font fallbacks, pictures, control arrays,
 * the renderer registry, stacking order and painting. Most tests show the sample panel through the
 * fixture's showPanel, reach the widgets behind its controls through the host's widgetOf, canvasOf
 * and topLevelOf, and check their geometry or the pixels of screenshots. Every pixel figure rests
 * on the session's 96 dpi screen, where one pixel is 15 twips.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>

#include "platform/os/paths.h"
#include "platform/qt/control_view.h"
#include "platform/qt/form_window.h"
#include "platform/qt/look.h"
#include "qt_session.h"
#include "test_forms.h"

using namespace pelk;
using pelk::test::countColour;
using pelk::test::frmQtPanel;

namespace {

// The panel's light green back colour, as the Qt colour that &HC0FFC0 becomes.
const QColor kGreen(192, 255, 192);

// Fixture whose session starts each test with no forms and a fresh host, so every test registers
// and shows its own panel.
class Rendering : public test::QtSession {
protected:
    // Registers the panel, loads it through the registry and shows it, then settles so that the
    // window, its widgets and their painting are in place before anything is measured.
    frmQtPanel& showPanel() {
        ui::forms().registerForm<frmQtPanel>("frmQtPanel");
        auto& panel = ui::forms().get<frmQtPanel>();
        panel.Show();
        settle();
        return panel;
    }
    QWidget* widget(const ui::Control& c) { return host().widgetOf(c); }
    // A picture file at a Windows path: w × h of one colour.
    void writePicture(const std::string& windowsPath, int w, int h, const QColor& colour, const char* format) {
        // The Windows path is turned into a local file by os::mapPath, and its folders are made
        // first because a fresh temporary root has none of them.
        std::filesystem::path file = os::mapPath(windowsPath);
        std::filesystem::create_directories(file.parent_path());
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(file.string()), format));
    }
};

TEST_F(Rendering, ColoursAndSystemColours) {
    // Colours are &H00BBGGRR: for 0xC0FFC0 red is the low byte 0xC0 = 192, green 0xFF = 255 and
    // blue 0xC0 = 192.
    EXPECT_EQ(qt::toQColor(0xC0FFC0), kGreen) << "&H00BBGGRR: red in the low byte";
    EXPECT_EQ(qt::toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(qt::toQColor(0xFF0000), QColor(0, 0, 255));
    // A value with the high bit set is read as a system colour index, and each gives the fixed
    // colour asserted here rather than a red, green and blue.
    EXPECT_EQ(qt::toQColor(0x80000005), QColor(255, 255, 255)) << "window background";
    EXPECT_EQ(qt::toQColor(0x8000000F), QColor(212, 208, 200)) << "button face";
    EXPECT_EQ(qt::toQColor(0x80000012), QColor(0, 0, 0)) << "button text";
    EXPECT_EQ(qt::toQColor(0x80000001), QColor(58, 110, 165)) << "desktop";
}

TEST_F(Rendering, FormPlacedByItsTwipsWithItsControlsAndColours) {
    frmQtPanel& panel = showPanel();
    // 1440 twips to the inch at 96 dpi gives 1440 / 96 = 15 twips per pixel.
    ASSERT_DOUBLE_EQ(qt::twips().perPixel(), 15.0) << "the offscreen screen has 96 dpi";
    // The form centred itself in Form_Load from the screen's size in twips.
    QWidget* window = host().topLevelOf(panel);
    ASSERT_TRUE(window && window->isVisible());
    QRect screen = window->screen()->geometry();
    // The form sees the screen in twips: 1024 pixels wide is 15360 twips.
    EXPECT_DOUBLE_EQ(ui::screen().width(), screen.width() * 15.0);
    // On the 1024 by 768 screen this is x = (1024 − 480) / 2 = 272 and y = (768 − 360) / 5 = 81.6,
    // rounded to 82.
    EXPECT_EQ(window->pos(),
              QPoint(std::lround((screen.width() - 480) / 2.0), std::lround((screen.height() - 360) / 5.0)));
    QWidget* canvas = host().canvasOf(panel);
    // The canvas is the client area only: 7200 / 15 = 480 and 5400 / 15 = 360, with no frame
    // margins on the offscreen platform.
    EXPECT_EQ(canvas->size(), QSize(480, 360)) << "7200 x 5400 twips inside";

    // Each control where its twips say, a contained one inside its frame.
    EXPECT_EQ(widget(panel.lblTitle)->geometry(), QRect(20, 20, 200, 27));
    EXPECT_EQ(widget(panel.txtCode)->geometry(), QRect(20, 60, 160, 25));
    // 56 by 40 pixels is a button of 840 by 600 twips.
    EXPECT_EQ(widget(panel.comNumber(2))->geometry(), QRect(300, 100, 56, 40));
    EXPECT_EQ(widget(panel.cmdInFrame)->parentWidget(), widget(panel.fraDates));
    // Geometry of a contained control is relative to its frame's widget, not to the canvas.
    EXPECT_EQ(widget(panel.cmdInFrame)->geometry(), QRect(10, 30, 80, 30));
    EXPECT_EQ(widget(panel.Timer1), nullptr) << "a timer shows nothing";

    QImage shot = screenshot(canvas, "panel");
    // A point near the bottom-right corner, where no control lies, so only the form's back colour
    // shows.
    EXPECT_EQ(shot.pixelColor(470, 350), kGreen) << "the form's light green";
    EXPECT_EQ(shot.pixelColor(215, 42), QColor(255, 0, 0)) << "the title's red BackColor";
    // The tolerance of 40 admits the anti-aliased edges of the caption's letters.
    EXPECT_GT(countColour(shot.copy(20, 20, 200, 27), QColor(255, 255, 255), 40), 20) << "its white caption";
    // &HFFC0C0 read as BGR is blue 255, green 192, red 192.
    EXPECT_EQ(shot.pixelColor(185, 106), QColor(192, 192, 255)) << "a picture button's &HFFC0C0";
    // A three-pixel band across the canvas at y 289 to 291; more than 300 dark pixels means a line
    // runs most of the 460 pixels.
    EXPECT_GT(countColour(shot.copy(20, 289, 460, 3), QColor(0, 0, 0), 60), 300) << "the line";
    auto* title = qobject_cast<QLabel*>(widget(panel.lblTitle));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Check In") << "the access key's & is not shown";
    EXPECT_TRUE(title->font().bold());
}

TEST_F(Rendering, PropertyChangesShowAtOnce) {
    frmQtPanel& panel = showPanel();
    auto* title = qobject_cast<QLabel*>(widget(panel.lblTitle));
    panel.lblTitle.setCaption("Check Out");
    EXPECT_EQ(title->text(), "Check Out");
    panel.lblTitle.Move(600, 150);
    // Move takes twips: 600 / 15 = 40 and 150 / 15 = 10 pixels.
    EXPECT_EQ(title->pos(), QPoint(40, 10));
    panel.lblTitle.setVisible(false);
    EXPECT_FALSE(title->isVisible());
    panel.txtCode.setText("ABC");
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget(panel.txtCode)->findChild<QLineEdit*>())->text(), "ABC");
    panel.txtCode.setPasswordChar("*");
    // The three typed characters of "ABC" show as three asterisks while the control's Text keeps
    // them.
    EXPECT_EQ(widget(panel.txtCode)->findChild<QLineEdit*>()->text(), "***") << "what was typed stays hidden";
    panel.cmdOK.setEnabled(false);
    EXPECT_FALSE(widget(panel.cmdOK)->isEnabled());
    panel.fraDates.setEnabled(false);
    EXPECT_FALSE(widget(panel.cmdInFrame)->isEnabled()) << "a disabled frame disables what it holds";
    panel.chkPaid.setValue(1);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(widget(panel.chkPaid))->isChecked());
    panel.lstRooms.AddItem("104");
    // The new item is the fourth of the list, at index 3, so the panel's design already holds
    // three.
    panel.lstRooms.setListIndex(3);
    auto* rooms = qobject_cast<QListWidget*>(widget(panel.lstRooms));
    EXPECT_EQ(rooms->count(), 4);
    EXPECT_EQ(rooms->currentRow(), 3);
    panel.setBackColor(0xFFFFFF);
    panel.setCaption("Check out");
    // The window title and the repainted back colour reach the window only once pending events are
    // delivered.
    settle();
    EXPECT_EQ(host().topLevelOf(panel)->windowTitle(), "Check out");
    QImage shot = screenshot(host().canvasOf(panel), "panel_changed");
    EXPECT_EQ(shot.pixelColor(470, 350), QColor(255, 255, 255));
}

// A control's own pointer shows while the mouse is over it: the standard ones by their legacy
// numbers, a picture of the screen's design as a drawn pointer, and 0 gives the system's back.
TEST_F(Rendering, AControlsOwnMousePointer) {
    frmQtPanel& panel = showPanel();
    QWidget* ok = widget(panel.cmdOK);
    // Without WA_SetCursor the widget has no pointer of its own and shows its parent's.
    EXPECT_FALSE(ok->testAttribute(Qt::WA_SetCursor));
    panel.cmdOK.setMousePointer(11);
    EXPECT_EQ(ok->cursor().shape(), Qt::WaitCursor);
    panel.cmdOK.setMouseIcon(ui::Picture::design("Report"));
    panel.cmdOK.setMousePointer(99);
    // Pointer number 99 takes its picture from the MouseIcon set just before, so it comes out as a
    // bitmap cursor.
    EXPECT_EQ(ok->cursor().shape(), Qt::BitmapCursor);
    EXPECT_FALSE(ok->cursor().pixmap().isNull());
    panel.cmdOK.setMouseIcon(ui::Picture{});
    EXPECT_FALSE(ok->testAttribute(Qt::WA_SetCursor)) << "a custom pointer without a picture is the system's";
    panel.cmdOK.setMousePointer(0);
    EXPECT_FALSE(ok->testAttribute(Qt::WA_SetCursor));
}

TEST_F(Rendering, FontsResolveToFamiliesThatExist) {
    test::qtApp();
    // Text must never come out as empty boxes: the fonts the program falls back on are here.
    QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty()) << "no font family at all";
    for (const char* family :
         {"DejaVu Sans", "WenQuanYi Micro Hei", "Liberation Sans", "Liberation Serif", "Liberation Mono"})
        EXPECT_TRUE(families.contains(family)) << family;
    // The designs' fonts come out in faces of the same widths.
    struct Case {
        const char* name;
        const char* family;
    } cases[] = {
        {"MS Sans Serif", "WenQuanYi Micro Hei"}, {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},  {"Courier New", "Liberation Mono"},
        {"SimSun", "WenQuanYi Micro Hei"},        {"PMingLiU", "WenQuanYi Micro Hei"},
        {"新細明體", "WenQuanYi Micro Hei"},      {"", "Liberation Sans"},
        {"DejaVu Serif", "DejaVu Serif"},         {"arial", "Liberation Sans"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qt::fontFamilyFor(c.name), c.family) << c.name;
        QFont f = qt::toQFont(ui::Font{c.name, 10});
        // QFontInfo gives the family Qt actually matched, so this fails if the asked-for face is
        // not installed even when fontFamilyFor names it.
        EXPECT_EQ(QFontInfo(f).family(), c.family) << c.name;
        QFontMetrics m(f);
        EXPECT_TRUE(m.inFont(QChar('A'))) << c.name;
    }
    EXPECT_TRUE(QFontMetrics(qt::toQFont(ui::Font{"SimSun", 10})).inFont(QChar(0x4E2D)));

    // And the label of Western and Chinese text paints both.
    frmQtPanel& panel = showPanel();
    QImage shot = screenshot(widget(panel.lblChinese), "chinese_label");
    int ink = countColour(shot, QColor(0, 0, 0), 60);
    EXPECT_GT(ink, 60) << "the text is painted";
    // The right three quarters of the label, where the test expects only the Chinese characters to
    // fall.
    QImage chinese = shot.copy(shot.width() / 4, 0, shot.width() * 3 / 4, shot.height());
    EXPECT_GT(countColour(chinese, QColor(0, 0, 0), 60), 30) << "the Chinese characters are painted";
}

TEST_F(Rendering, PicturesFromMappedPathsAndMissingOnesShowNothing) {
    std::string logo = R"(C:\Program Files\Pelk POS 4\ItemPic\LOGO.png)";
    std::string seven = R"(C:\Program Files\Pelk POS 4\Section\seven.bmp)";
    writePicture(logo, 45, 30, QColor(0, 0, 255), "PNG");
    writePicture(seven, 20, 16, QColor(255, 0, 255), "BMP");
    frmQtPanel& panel = showPanel();
    // Names match without regard to case, as on Windows.
    panel.imgLogo.setPicture(*ui::LoadPicture(R"(c:\program files\pelk pos 4\itempic\logo.PNG)"));
    panel.comNumber(1).setPicture(*ui::LoadPicture(seven));
    settle();
    EXPECT_EQ(widget(panel.imgLogo)->size(), QSize(45, 30)) << "an image without Stretch takes its picture's size";
    QImage shot = screenshot(host().canvasOf(panel), "pictures");
    // With a tolerance of 0 the count must be exactly 45 × 30 = 1350: the picture is drawn whole,
    // unscaled, and its blue appears nowhere else.
    EXPECT_EQ(countColour(shot, QColor(0, 0, 255), 0), 45 * 30);
    EXPECT_EQ(countColour(shot, QColor(255, 0, 255), 0), 20 * 16) << "the keypad button's picture, whole";
    panel.imgLogo.setStretch(true);
    settle();
    // 100 by 60 pixels is the control's 1500 by 900 twips.
    EXPECT_EQ(widget(panel.imgLogo)->size(), QSize(100, 60)) << "stretched to the control's size";

    // A picture whose file is gone shows nothing, and nothing is reported.
    std::filesystem::remove(os::mapPath(logo));
    // The logo file was removed just above, so neither the old nor the new picture can be read
    // from disk.
    panel.imgLogo.setPicture(ui::Picture(R"(C:\Program Files\Pelk POS 4\ItemPic\gone.jpg)", ui::PictureFormat::Jpeg));
    panel.Refresh();
    settle();
    EXPECT_EQ(countColour(screenshot(host().canvasOf(panel), "picture_missing"), QColor(0, 0, 255), 0), 0);
    EXPECT_EQ(qt::loadPixmap(panel.imgLogo.picture()).isNull(), true);
}

TEST_F(Rendering, ControlArrayMembersComeAndGoAtRunTime) {
    frmQtPanel& panel = showPanel();
    ui::CommandButton& added = panel.comNumber.load(3);
    // In twips: 2700 / 15 = 180, 2100 / 15 = 140, 840 / 15 = 56 and 600 / 15 = 40.
    added.Move(2700, 2100, 840, 600);
    added.setCaption("3");
    added.setVisible(true);
    settle();
    QWidget* w = widget(added);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry(), QRect(180, 140, 56, 40));
    panel.comNumber.unload(3);
    // Unloading only schedules deletion of the widget; sync applies the change without delivering
    // deferred deletes, so the widget is still a child here.
    host().sync();
    EXPECT_EQ(host().canvasOf(panel)->findChildren<QWidget*>().contains(w), true) << "deleted later";
    // settle sends the posted DeferredDelete events, and only then is the widget gone.
    settle();
    EXPECT_FALSE(host().canvasOf(panel)->findChildren<QWidget*>().contains(w));
}

// A kind the host has no widget for shows as an empty frame; a renderer registered for it is used.
class frmQtOdd : public ui::Form {
public:
    // In pixels the form is 200 by 200 and File1 sits at 10, 10 with a size of 100 by 100.
    frmQtOdd() {
        Move(0, 0, 3000, 3000);
        File1.Move(150, 150, 1500, 1500);
    }
    ui::Control File1{this, "File1", ui::ControlKind::Data};
};

TEST_F(Rendering, KindsWithoutAWidgetShowAsAnEmptyFrameUntilOneIsRegistered) {
    // Every kind has a widget today: take the navigator's away for the while.
    auto navigator = qt::registerRenderer(ui::ControlKind::Data, {});
    ui::forms().registerForm<frmQtOdd>("frmQtOdd");
    ui::forms().get<frmQtOdd>().Show();
    settle();
    auto* frame = qobject_cast<QFrame*>(widget(ui::forms().get<frmQtOdd>().File1));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->metaObject(), &QFrame::staticMetaObject) << "a frame and nothing more";
    EXPECT_EQ(frame->geometry(), QRect(10, 10, 100, 100));
    // Unloading drops the widgets made with the empty renderer, so the next Show builds File1
    // again through the newly registered one.
    ui::forms().get<frmQtOdd>().Unload();

    qt::registerRenderer(ui::ControlKind::Data, [](ui::Control& c, QWidget* parent) {
        auto* list = new QListWidget(parent);
        list->addItem("ZuReserv.mdb");
        return qt::makeView(c, list, nullptr);
    });
    ui::forms().get<frmQtOdd>().Show();
    settle();
    auto* list = qobject_cast<QListWidget*>(widget(ui::forms().get<frmQtOdd>().File1));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->item(0)->text(), "ZuReserv.mdb");
    qt::registerRenderer(ui::ControlKind::Data, navigator);
}

}  // namespace

namespace {

TEST_F(Rendering, ZOrderRestacksTheWidgetsAtRunTime) {
    frmQtPanel& panel = showPanel();
    QWidget* canvas = host().canvasOf(panel);
    // Qt draws and hit-tests a widget's children in the order of this list, the last on top.
    auto rank = [&](const ui::Control& c) { return canvas->children().indexOf(widget(c)); };
    ASSERT_GE(rank(panel.cmdOK), 0);
    ASSERT_GE(rank(panel.txtCode), 0);
    // ZOrder(0) brings a control to the front (last in the list) and ZOrder(1) sends it to the
    // back (first).
    panel.cmdOK.ZOrder(0);
    EXPECT_GT(rank(panel.cmdOK), rank(panel.txtCode));
    panel.cmdOK.ZOrder(1);
    EXPECT_LT(rank(panel.cmdOK), rank(panel.txtCode));
    EXPECT_GT(rank(panel.cmdOK), rank(panel.lblTitle)) << "a label stays under the windowed controls";
    panel.lblTitle.ZOrder(0);
    EXPECT_LT(rank(panel.lblTitle), rank(panel.cmdOK)) << "even brought to the front";
}

}  // namespace

// A picture button paints all of itself: what lay under it before it showed (here a red label)
// leaves nothing on the screen round a picture smaller than the button.
TEST_F(Rendering, APictureButtonLeavesNothingOfWhatLayUnderIt) {
    std::string seven = R"(C:\Program Files\Pelk POS 4\Section\seven.bmp)";
    writePicture(seven, 20, 16, QColor(255, 0, 255), "BMP");
    frmQtPanel& panel = showPanel();
    ui::CommandButton& button = panel.comNumber(1);
    // The button is hidden first so the red label can be painted in its place before the button
    // ever shows.
    button.setVisible(false);
    panel.lblTitle.Move(button.left(), button.top(), button.width(), button.height());
    panel.lblTitle.setBackColor(0x0000FF);  // red
    // The label goes to the back, under the button once it shows.
    panel.lblTitle.ZOrder(1);
    settle();
    QWidget* window = host().topLevelOf(panel);
    auto onScreen = [&] {
        // The grab is taken from the screen's composed window rather than the widget's own
        // rendering, so whatever earlier painting is left on screen round the picture is caught
        // too.
        QImage all = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
        QWidget* w = widget(button);
        return all.copy(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    };
    ASSERT_GT(countColour(onScreen(), QColor(255, 0, 0), 0), 0) << "the label is there first";
    button.setPicture(*ui::LoadPicture(seven));
    button.setVisible(true);
    settle();
    QImage shot = onScreen();
    shot.save(QString::fromStdString(
        (std::filesystem::path(PELK_TEST_BINARY_DIR) / "screenshots" / "button_over_label.png").string()));
    EXPECT_EQ(countColour(shot, QColor(255, 0, 0), 0), 0);
    // The 20 × 16 = 320 magenta pixels are the picture drawn whole, while no red may remain
    // anywhere in the button's rectangle.
    EXPECT_EQ(countColour(shot, QColor(255, 0, 255), 0), 20 * 16);
}
