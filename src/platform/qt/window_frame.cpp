/*
 * Draws a window's border and title bar inside a frameless top-level window. A DrawnFrame is a
 * child object of its window, found again through a dynamic property, and it watches the window
 * through an event filter. A resize lays the frame out again, title and activation changes repaint
 * the bar, a paint draws the border under the window's contents, and Alt+F4 is caught. The
 * TitleBar is a child widget of the window: it paints the icon, the title and the close box, and
 * it moves or closes the window on the mouse. The program's icon is drawn on demand by an icon
 * engine that keeps every size it has drawn.
 */
#include "platform/qt/window_frame.h"

#include <qdrawutil.h>

#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QFlags>
#include <QFont>
#include <QFontMetrics>
#include <QIconEngine>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringLiteral>
#include <QVariant>
#include <QWidget>
#include <Qt>
#include <algorithm>
#include <map>
#include <utility>

#include "platform/qt/look.h"

namespace pelk::qt {

namespace {

// Name of the window property that holds the window's DrawnFrame; of() reads it and remove()
// clears it.
constexpr const char* kFrameProperty = "pelkDrawnFrame";
// Thick enough to be seen against any screen behind; the title bar and its close box are sized
// for a finger.
constexpr int kBorder = 4;
constexpr int kTitleHeight = 26;
// With a title bar 26 pixels high, a 22-pixel close box leaves (26 - 22) / 2 = 2 pixels above it,
// below it and to its right.
constexpr int kCloseBox = 22;

// Paints the bell on a transparent square `size` pixels wide. Every coordinate is a fraction of
// the side, so one drawing serves any size the icon engine asks for.
QPixmap bell(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    double s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 74, 140));
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
    QColor gold(242, 190, 60);
    p.setBrush(gold);
    // The dome, its knob and the base.
    QPainterPath dome;
    dome.moveTo(s * 0.16, s * 0.70);
    // The arc starts where moveTo left the pen, at the left end of its ellipse's middle (0.28 +
    // 0.84 / 2 = 0.70 of the side), and sweeps clockwise over the top to the right end;
    // closeSubpath draws the flat bottom.
    dome.arcTo(QRectF(s * 0.16, s * 0.28, s * 0.68, s * 0.84), 180, -180);
    dome.closeSubpath();
    p.drawPath(dome);
    p.drawEllipse(QRectF(s * 0.43, s * 0.17, s * 0.14, s * 0.14));
    p.drawRoundedRect(QRectF(s * 0.10, s * 0.72, s * 0.80, s * 0.10), s * 0.04, s * 0.04);
    return pixmap;
}

// The title bar: the program's icon, the window's title, the close box.
class TitleBar : public QWidget {
public:
    // The bar paints every pixel of itself, so Qt need not clear it first. With no focus policy, a
    // click on the bar never takes focus from the window's controls.
    TitleBar(QWidget* window, DrawnFrame& frame) : QWidget(window), window_(window), frame_(frame) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        bool active = window_->isActiveWindow();
        p.fillRect(rect(), systemColor(active ? 2 : 3));
        int icon = 16, y = (height() - icon) / 2;
        programIcon().paint(&p, QRect(4, y, icon, icon));
        QRect box = closeBox();
        // The text runs from just after the icon (4 + 16 + 6 = 26) to 4 pixels short of the close
        // box, or of the bar's end when there is no box. On a bar 300 wide the box starts at 276,
        // so the text gets 276 - 26 - 4 = 246 pixels, and a longer title is elided at its right.
        QRect text(4 + icon + 6, 0, (box.isValid() ? box.left() : width()) - (4 + icon + 6) - 4, height());
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(systemColor(active ? 9 : 19));
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(f).elidedText(window_->windowTitle(), Qt::ElideRight, text.width()));
        if (!box.isValid()) return;
        // The close box is drawn as a button, sunken while pressed_.
        qDrawWinButton(&p, box, palette(), pressed_, &palette().brush(QPalette::Button));
        QPen cross(systemColor(18), 2);
        p.setPen(cross);
        p.setRenderHint(QPainter::Antialiasing);
        // The cross is inset inside the box and moves a pixel down and right while the box is
        // pressed, so it looks pushed in with the button.
        QRectF x = QRectF(box).adjusted(7, 6, -7, -8).translated(pressed_ ? 1 : 0, pressed_ ? 1 : 0);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.topRight(), x.bottomLeft());
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Every mouse event is accepted, so none passes on to the window under the bar. A left
        // press on the close box only arms it; a left press anywhere else raises and activates the
        // window and starts a drag.
        e->accept();
        if (e->button() != Qt::LeftButton) return;
        if (closeBox().contains(e->position().toPoint())) {
            pressed_ = true;
            update();
            return;
        }
        window_->raise();
        window_->activateWindow();
        // grab_ is the pointer's offset from the window's corner. Each move puts the window at the
        // pointer less that offset, so the point grabbed stays under the pointer.
        grab_ = e->globalPosition().toPoint() - window_->pos();
        dragging_ = true;
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        e->accept();
        if (dragging_) window_->move(e->globalPosition().toPoint() - grab_);
    }
    // A release ends any drag and disarms the close box. The window closes only when both the
    // press and the release were on the box.
    void mouseReleaseEvent(QMouseEvent* e) override {
        e->accept();
        dragging_ = false;
        if (!pressed_) return;
        pressed_ = false;
        update();
        // Let go outside the box: nothing closes, as with any button.
        if (closeBox().contains(e->position().toPoint())) window_->close();
    }

private:
    // Returns an invalid rectangle when the window may not be closed, and paintEvent and the mouse
    // handlers take that as no box. Otherwise the box sits m pixels from the bar's top, bottom and
    // right edges.
    QRect closeBox() const {
        if (!frame_.closable()) return {};
        int m = (height() - kCloseBox) / 2;
        return QRect(width() - kCloseBox - m, m, kCloseBox, kCloseBox);
    }

    QWidget* window_;
    DrawnFrame& frame_;
    QPoint grab_;
    bool dragging_ = false, pressed_ = false;
};

}  // namespace

namespace {
// The bell drawn at a size when that size is first asked for: most windows never show their icon
// (a borderless screen, a station without a window manager), and a start waits for no drawing.
class BellEngine : public QIconEngine {
public:
    // Draws the icon in the largest square centred in `rect`, through the same per-size cache as
    // pixmap(). An empty rectangle draws nothing.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        int side = std::min(rect.width(), rect.height());
        if (side <= 0) return;
        QRect square(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
        painter->drawPixmap(square, pixmap(QSize(side, side), mode, state));
    }
    // Returns the bell at the smaller side of `size`, at least 1 pixel. It is drawn the first time
    // that side is asked for and kept in drawn_; mode and state do not change the drawing.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        int side = std::max(1, std::min(size.width(), size.height()));
        auto it = drawn_.find(side);
        if (it == drawn_.end()) it = drawn_.emplace(side, bell(side)).first;
        return it->second;
    }
    // These are only the sizes offered to callers; any other size is still drawn on request.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }
    // A clone copies the pixmaps drawn so far.
    QIconEngine* clone() const override { return new BellEngine(*this); }
    QString key() const override { return QStringLiteral("pelk-bell"); }

private:
    std::map<int, QPixmap> drawn_;
};
}  // namespace

// One icon is made on the first call and shared after that. The QIcon owns the engine, and nothing
// is drawn until some size is asked for.
QIcon programIcon() {
    static const QIcon icon(new BellEngine);
    return icon;
}

// The frame is the window's child object, so it goes with the window. Its title bar is a child of
// the window, not of the frame.
DrawnFrame::DrawnFrame(QWidget* window) : QObject(window), window_(window) {
    bar_ = new TitleBar(window, *this);
    window->setProperty(kFrameProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    window->installEventFilter(this);
}

// Only the first decoration makes the frame and makes the window frameless, and the flags are set
// only when the hint is missing. Every call then applies titleBar and closable and lays the frame
// out again.
DrawnFrame* DrawnFrame::decorate(QWidget* window, bool titleBar, bool closable) {
    DrawnFrame* frame = of(window);
    if (!frame) {
        frame = new DrawnFrame(window);
        if (!(window->windowFlags() & Qt::FramelessWindowHint))
            window->setWindowFlags(window->windowFlags() | Qt::FramelessWindowHint);
    }
    frame->set(titleBar, closable);
    return frame;
}

DrawnFrame* DrawnFrame::of(const QWidget* window) {
    if (!window) return nullptr;
    // Yields null for a null window, for a window without the property, and for a property holding
    // anything other than a DrawnFrame.
    return qobject_cast<DrawnFrame*>(window->property(kFrameProperty).value<QObject*>());
}

// Undoes the constructor and decorate: the property, the filter and the margins go, then the bar
// and the frame are deleted and the window is repainted without its border. The window's frameless
// flag is left as it is.
void DrawnFrame::remove(QWidget* window) {
    DrawnFrame* frame = of(window);
    if (!frame) return;
    window->setProperty(kFrameProperty, QVariant());
    window->removeEventFilter(frame);
    window->setContentsMargins(0, 0, 0, 0);
    // The bar is a child of the window, not of the frame, so deleting the frame alone would leave
    // it behind.
    delete frame->bar_;
    delete frame;
    window->update();
}

// With a title bar the margins are 4 on the left, right and bottom and 4 + 26 = 30 at the top;
// without one they are 4 all round.
QMargins DrawnFrame::marginsFor(bool titleBar) {
    return QMargins(kBorder, kBorder + (titleBar ? kTitleHeight : 0), kBorder, kBorder);
}

void DrawnFrame::set(bool titleBar, bool closable) {
    titleBar_ = titleBar;
    closable_ = closable;
    layOut();
}

// The bar is a child of the window, so its geometry is already in the window's coordinates.
QRect DrawnFrame::titleBarRect() const { return titleBar_ ? bar_->geometry() : QRect(); }

// Places the same box TitleBar::closeBox does, but in window coordinates. On a window 300 wide the
// bar spans x 4 to 295, so the box starts at 296 - 22 - 2 = 272, and its top is at y 4 + 2 = 6.
QRect DrawnFrame::closeBoxRect() const {
    if (!titleBar_ || !closable_) return {};
    int m = (kTitleHeight - kCloseBox) / 2;
    QRect bar = titleBarRect();
    return QRect(bar.right() + 1 - kCloseBox - m, bar.top() + m, kCloseBox, kCloseBox);
}

// Does nothing once the window is gone, since window_ is a QPointer. The margins keep the window's
// layout clear of the border and the bar. The bar is placed whether or not it shows, and it is
// raised over the window's other children.
void DrawnFrame::layOut() {
    if (!window_) return;
    if (window_->contentsMargins() != margins()) window_->setContentsMargins(margins());
    // The bar spans the window inside the border, and its width is clamped at 0 for windows
    // narrower than both borders together.
    bar_->setGeometry(kBorder, kBorder, std::max(0, window_->width() - 2 * kBorder), kTitleHeight);
    bar_->setVisible(titleBar_);
    bar_->raise();
    bar_->update();
    window_->update();
}

// Watches only its own window and consumes nothing but Alt+F4, so the window still gets every
// other event after the frame has acted on it.
bool DrawnFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::Resize:
            layOut();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            bar_->update();
            break;
        case QEvent::Paint: {
            // The border, drawn under whatever the window paints (its contents stay inside it).
            QPainter p(window_);
            QRect r = window_->rect();
            QPalette pal = window_->palette();
            pal.setColor(QPalette::Button, systemColor(15));
            // The classic raised edge: 3D light and white on the top left, dark shadow and
            // shadow on the bottom right.
            pal.setColor(QPalette::Light, systemColor(22));
            pal.setColor(QPalette::Midlight, systemColor(20));
            pal.setColor(QPalette::Shadow, systemColor(21));
            pal.setColor(QPalette::Dark, systemColor(16));
            qDrawWinPanel(&p, r, pal, false);
            // The panel drawn above takes the outer 2 pixels. The ring from 2 to kBorder pixels in
            // is filled with the same colour as the panel's face, which makes the whole border 4
            // pixels wide.
            QRegion ring =
                QRegion(r.adjusted(2, 2, -2, -2)) - QRegion(r.adjusted(kBorder, kBorder, -kBorder, -kBorder));
            for (const QRect& part : ring) p.fillRect(part, systemColor(15));
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            // Alt+F4 is consumed even when it closes nothing, so it never reaches the window. It
            // closes the window only where the close box would show.
            if (k->key() == Qt::Key_F4 && (k->modifiers() & Qt::AltModifier)) {
                if (closable_ && titleBar_) window_->close();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace pelk::qt
