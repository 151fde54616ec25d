#include "platform/qt/painted_widgets.h"

#include <QPainter>

#include "platform/qt/progress_plan.h"

namespace vadoreru {

ProgressBarWidget::ProgressBarWidget(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted below; Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressBarWidget::SetPos(std::int32_t position, bool repaint) {
    position_ = position;
    if (repaint) this->repaint();
}

void ProgressBarWidget::SetText(const std::string& text) {
    text_ = text;
    repaint();
}

QColor ProgressBarWidget::SetRemainderColour(QColor colour) {
    QColor previous = remainderColour_;
    remainderColour_ = colour;
    return previous;
}

QSize ProgressBarWidget::sizeHint() const {
    return {fontMetrics().averageCharWidth() * 30, fontMetrics().height() + 6};
}

void ProgressBarWidget::paintEvent(QPaintEvent* /*event*/) {
    const ProgressPlan plan = PlanProgress(width(), height(), range_, position_, text_);
    QPainter painter(this);
    // The frame is drawn around the control widened by one pixel to the right and at the bottom,
    // so only its left and top lines fall inside.
    painter.fillRect(0, 0, width(), 1, frameColour_);
    painter.fillRect(0, 0, 1, height(), frameColour_);
    const int innerHeight = plan.innerBottom - plan.innerTop;
    painter.fillRect(plan.innerLeft, plan.innerTop, plan.split - plan.innerLeft, innerHeight,
                     doneColour_);
    painter.fillRect(plan.split, plan.innerTop, plan.innerRight - plan.split, innerHeight,
                     remainderColour_);
    // Centred in the inner area less one pixel at the right and at the bottom.
    const QRect labelArea(plan.innerLeft, plan.innerTop, plan.innerRight - plan.innerLeft - 1,
                          innerHeight - 1);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(labelArea, Qt::AlignCenter, QString::fromStdString(plan.label));
}

SignalBoxWidget::SignalBoxWidget(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SignalBoxWidget::SetFilled(bool filled) {
    if (filled_ == filled) return;
    filled_ = filled;
    update();
}

QSize SignalBoxWidget::sizeHint() const {
    const int side = fontMetrics().height() * 2 / 3;
    return {side, side};
}

void SignalBoxWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::WindowText);
    const QRect box = rect().adjusted(0, 0, -1, -1);
    if (filled_) {
        painter.fillRect(rect(), ink);
    } else {
        painter.setPen(ink);
        painter.drawRect(box);
    }
}

}  // namespace vadoreru
