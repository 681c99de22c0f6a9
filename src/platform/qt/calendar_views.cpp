// The widgets of the calendar and the data control's navigator (control_view.h).
#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QObject>
#include <QRect>
#include <QSignalBlocker>
#include <QSize>
#include <QSizePolicy>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <Qt>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/datetime.h"
#include "platform/qt/control_view.h"
#include "platform/qt/look.h"
#include "platform/ui/calendar.h"
#include "platform/ui/control.h"
#include "platform/ui/data.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"

namespace pelk::qt {

namespace {

QDate toQDate(const core::Date& d) { return QDate(d.year, d.month, d.day); }

// The weekdays' names and six weeks.
constexpr int kCalendarRows = 7;

class CalendarView : public ControlView {
public:
    CalendarView(ui::Calendar& calendar, QCalendarWidget* w) : ControlView(calendar, w), calendar_(calendar), w_(w) {
        w->setFocusPolicy(Qt::NoFocus);
        w->setFirstDayOfWeek(Qt::Sunday);
        w->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        w->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
        QObject::connect(w, &QCalendarWidget::clicked, w, [this](QDate d) { picked(d); });
    }
    void update(std::string_view p) override {
        if (!p.empty() && p != "Value") return;
        QSignalBlocker block(w_);
        w_->setSelectedDate(toQDate(calendar_.value()));
    }
    bool usesBackColor() const override { return false; }
    // The days are rows of a table under the month's bar (the weekdays' row and six weeks, all
    // of one height): a calendar designed too short for days a fingertip can hit grows downwards.
    std::optional<QSize> ownSize() const override {
        QSize designed = twips().toRect(0, 0, calendar_.width(), calendar_.height()).size();
        const QWidget* bar = w_->findChild<QWidget*>("qt_calendar_navigationbar");
        int need = (bar ? bar->sizeHint().height() : 0) + kCalendarRows * kTouchTarget + 2;
        if (designed.height() >= need) return std::nullopt;
        return QSize(designed.width(), need);
    }

private:
    void picked(QDate d) {
        std::weak_ptr<int> life = life_;
        user::act(*this, [&] {
            if (!ui::input::takesInput(calendar_.form()) || !calendar_.shown() || !calendar_.usable()) return;
            calendar_.form().focus(calendar_);
            if (calendar_.form().isLoaded()) calendar_.userPick(core::Date{d.year(), d.month(), d.day()});
        });
        // A pick the program did not take leaves the day it holds.
        if (!life.expired() && alive()) update("Value");
    }

    ui::Calendar& calendar_;
    QCalendarWidget* w_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // as the record grid's
};

// The data control's navigator: first, previous, the caption, next, last. Most screens keep their
// data controls hidden: the navigator's buttons are made when the control first shows.
class DataView : public ControlView {
public:
    DataView(ui::Data& data, QWidget* w) : ControlView(data, w), data_(data) {}
    void update(std::string_view p) override {
        if (!caption_) {
            if (!data_.visible()) return;
            build();
            p = {};
        }
        if (p.empty() || p == "Caption") caption_->setText(QString::fromStdString(data_.caption()));
    }

private:
    void build() {
        QWidget* w = widget();
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        const char* const arrows[] = {"|\u25C0", "\u25C0", "\u25B6", "\u25B6|"};
        for (int n = 0; n < 4; ++n) {
            auto* b = new QToolButton(w);
            b->setText(QString::fromUtf8(arrows[n]));
            b->setFocusPolicy(Qt::NoFocus);
            b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
            QObject::connect(b, &QToolButton::clicked, b, [this, n] { user::select(*this, n); });
            if (n == 2) {
                caption_ = new QLabel(w);
                caption_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
                row->addWidget(caption_);
            }
            row->addWidget(b);
            b->show();
        }
        caption_->show();
    }

    ui::Data& data_;
    QLabel* caption_ = nullptr;
};
}  // namespace

void registerCalendarRenderers(std::map<ui::ControlKind, Renderer>& t) {
    using K = ui::ControlKind;
    t[K::Data] = [](ui::Control& c, QWidget* parent) {
        return std::make_unique<DataView>(static_cast<ui::Data&>(c), new QWidget(parent));
    };
    t[K::Calendar] = [](ui::Control& c, QWidget* parent) {
        return std::make_unique<CalendarView>(static_cast<ui::Calendar&>(c), new QCalendarWidget(parent));
    };
}

}  // namespace pelk::qt
