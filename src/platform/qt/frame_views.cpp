// The widgets of frames and lines (control_view.h).
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <Qt>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/control_view.h"
#include "platform/qt/look.h"
#include "platform/ui/control.h"
#include "platform/ui/controls.h"

class QPaintEvent;

namespace pelk::qt {

namespace {

// ---- Frames and lines

class FrameWidget : public QWidget {
public:
    using QWidget::QWidget;
    QString caption;
    bool border = true;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!border) return;
        QPainter p(this);
        QFontMetrics fm(font());
        // With a caption the edge starts half a text line down, so it runs through the middle of
        // the caption instead of above it.
        int top = caption.isEmpty() ? 0 : fm.height() / 2;
        // The 2 pixels taken off the right and bottom leave room for the light line, which is
        // drawn one pixel down and right of the shadow line.
        QRect box = rect().adjusted(0, top, -2, -2);
        // An etched edge: a shadow line and a light line beside it.
        p.setPen(systemColor(16));
        p.drawRect(box);
        p.setPen(systemColor(20));
        p.drawRect(box.translated(1, 1));
        if (caption.isEmpty()) return;
        // The caption box starts 8 pixels in and is 4 pixels wider than the text; filling it with
        // the window colour blanks the edge behind the caption.
        QRect text(8, 0, fm.horizontalAdvance(caption) + 4, fm.height());
        p.fillRect(text, palette().color(QPalette::Window));
        // TextShowMnemonic underlines the letter after an ampersand instead of showing the
        // ampersand, and a disabled frame gets greyed text.
        style()->drawItemText(&p, text, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), caption,
                              QPalette::WindowText);
    }
};

class FrameView : public ControlView {
public:
    FrameView(ui::Frame& frame, FrameWidget* w) : ControlView(frame, w), frame_(frame), w_(w) {
        forwardPointer(*this, w);
    }
    // An empty property brings every property up to date; a named one updates only itself, and the
    // widget is repainted either way.
    void update(std::string_view p) override {
        if (p.empty() || p == "Caption") w_->caption = toQString(frame_.caption());
        if (p.empty() || p == "BorderStyle") w_->border = frame_.borderStyle() != 0;
        w_->update();
    }
    // The caption stands in one line on the top edge, between 8 pixels in from the left and the
    // right edge.
    std::vector<Words> words() const override {
        QString shown = withoutMnemonic(toStd(w_->caption));
        // Without a border the paint event draws nothing, caption included, so no words are
        // reported.
        if (shown.isEmpty() || !w_->border) return {};
        // x = 10 is where the centred text begins: the box starts at 8 and the 4 extra pixels put
        // 2 on each side.
        return {{shown, QRect(10, 0, w_->width() - 12, w_->fontMetrics().height()), false, false,
                 Qt::AlignLeft | Qt::AlignTop}};
    }

private:
    ui::Frame& frame_;
    FrameWidget* w_;
};

std::unique_ptr<ControlView> renderFrame(ui::Control& c, QWidget* parent) {
    // The cast relies on this renderer being registered only for ControlKind::Frame.
    return std::make_unique<FrameView>(static_cast<ui::Frame&>(c), new FrameWidget(parent));
}

class LineWidget : public QWidget {
public:
    // Clicks fall through the line to whatever lies under it.
    explicit LineWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    QPoint from, to;
    QPen pen;
    bool drawn = true;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!drawn) return;
        QPainter p(this);
        p.setPen(pen);
        p.drawLine(from, to);
    }
};

class LineView : public ControlView {
public:
    LineView(ui::Line& line, LineWidget* w) : ControlView(line, w), line_(line), w_(w) {}
    void update(std::string_view) override {
        int width = std::max(1, line_.borderWidth());
        static const Qt::PenStyle kStyles[] = {Qt::NoPen,       Qt::SolidLine,      Qt::DashLine, Qt::DotLine,
                                               Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
        // Clamping keeps the index inside the 7-entry table; style 0 maps to NoPen and also turns
        // painting off.
        int style = std::clamp(line_.borderStyle(), 0, 6);
        w_->drawn = style != 0;
        w_->pen = QPen(toQColor(line_.borderColor()), width, kStyles[style]);
        QPoint a(twips().toPixels(line_.x1()), twips().toPixels(line_.y1()));
        QPoint b(twips().toPixels(line_.x2()), twips().toPixels(line_.y2()));
        // The widget covers both endpoints with the pen width of margin on every side. For
        // example, a = (10,20), b = (50,5) and width 2 give a top-left corner of (8,3), so from =
        // (2,17) and to = (42,2).
        QRect bounds = QRect(a, b).normalized().adjusted(-width, -width, width + 1, width + 1);
        w_->from = a - bounds.topLeft();
        w_->to = b - bounds.topLeft();
        w_->setGeometry(bounds);
        w_->update();
    }
    bool usesBackColor() const override { return false; }
    // update() sets the widget's geometry from the endpoints itself.
    bool placesItself() const override { return true; }

private:
    ui::Line& line_;
    LineWidget* w_;
};

}  // namespace

// Assigning into the map replaces any renderer already registered for these kinds.
void registerFrameRenderers(std::map<ui::ControlKind, Renderer>& t) {
    using K = ui::ControlKind;
    t[K::Frame] = renderFrame;
    t[K::Line] = [](ui::Control& c, QWidget* parent) {
        return std::make_unique<LineView>(static_cast<ui::Line&>(c), new LineWidget(parent));
    };
}

}  // namespace pelk::qt
