#pragma once

#include <memory>

#include <QObject>
#include <map>
#include <string>

#include "platform/core/dialog_model.h"

class QBoxLayout;
class QGridLayout;
class QLayout;
class QPushButton;
class QWidget;

namespace vadoreru {

// Qt widgets for the controls of a dialog model, laid out with Qt layouts from its template (rows,
// columns, grids, group boxes, button rows; no pixel geometry). The widgets mirror the model both
// ways: a change the logic makes shows at once, and what the user does goes to the model's User…
// operations, which decide whether it was allowed (a refused change is undone on screen).
class TemplateWidgets final : public QObject, private DialogModel::Observer {
    Q_OBJECT
  public:
    // Fills host (which must have no layout yet) with the controls.
    TemplateWidgets(DialogModel& model, QWidget& host);
    ~TemplateWidgets() override;
    TemplateWidgets(const TemplateWidgets&) = delete;
    TemplateWidgets& operator=(const TemplateWidgets&) = delete;

    // The widget of a numbered control; nullptr for an unknown number.
    QWidget* Widget(int id) const;
    QPushButton* DefaultButton() const { return defaultButton_; }
    DialogModel& Model() const { return model_; }

    // Shows the model's state again on every widget.
    void MirrorAll();

    // A label's text for Qt: the "&" that marks a mnemonic dropped, "&&" made a single "&".
    static QString LabelText(const std::string& text);

  private:
    void OnControlChanged(int id) override;
    void OnFocusChanged(int id) override;

    // Widgets are made as children of parent (the host or a group box) and placed in into.
    void Build(const LayoutItem& item, QWidget& parent, QBoxLayout& into);
    void BuildGrid(const LayoutItem& grid, QWidget& parent, QGridLayout& into);
    QWidget* BuildControl(const ControlTemplate& control, QWidget& parent);
    void Connect(int id, QWidget* widget);
    void Mirror(int id);

    DialogModel& model_;
    std::map<int, QWidget*> widgets_;  // owned by the host through Qt's parent chain
    QPushButton* defaultButton_ = nullptr;
    bool mirroring_ = false;  // widget signals caused by mirroring are not the user's
};

// A widget that shows a form view's controls (the form stays the view's; the widget only mirrors
// it and must go before the form does).
std::unique_ptr<QWidget> MakeFormWidget(DialogModel& model);

}  // namespace vadoreru
