#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>
#include <string>

namespace vadoreru {

// The toolkit's progress bar: a frame line on the left and top, the done part, the remaining
// part and a centred label (the percentage, or the first 19 characters of a text). It paints
// every pixel itself and never erases its background.
class ProgressBarWidget final : public QWidget {
    Q_OBJECT
  public:
    explicit ProgressBarWidget(QWidget* parent = nullptr);

    void SetRange(std::int32_t range) { range_ = range; }
    void SetPos(std::int32_t position, bool repaint);
    void SetText(const std::string& text);
    QColor SetRemainderColour(QColor colour);
    void SetDoneColour(QColor colour) { doneColour_ = colour; }

    QColor DoneColour() const { return doneColour_; }
    QColor RemainderColour() const { return remainderColour_; }
    QColor FrameColour() const { return frameColour_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor doneColour_{0, 255, 0};
    QColor remainderColour_{255, 0, 0};
    QColor frameColour_{0, 0, 0};
    std::int32_t range_ = 0;
    std::int32_t position_ = 0;
    std::string text_;
};

// The status form's small box: filled when its signal is there, framed otherwise.
class SignalBoxWidget final : public QWidget {
    Q_OBJECT
  public:
    explicit SignalBoxWidget(QWidget* parent = nullptr);
    void SetFilled(bool filled);
    bool Filled() const { return filled_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool filled_ = false;
};

}  // namespace vadoreru
