#include "platform/qt/template_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QValidator>
#include <algorithm>
#include <functional>

#include "platform/qt/chart_widget.h"
#include "platform/qt/painted_widgets.h"
#include "platform/qt/qt_owned.h"

namespace vadoreru {
namespace {

// Refuses typing beyond the limit without touching text the program sets (QLineEdit's maximum
// length would cut that too).
class LengthValidator final : public QValidator {
  public:
    LengthValidator(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int& /*pos*/) const override {
        return input.size() <= limit_ ? Acceptable : Invalid;
    }

  private:
    int limit_;
};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Whether a combo or list box already shows the model's entries (rebuilding would lose the
// user's scroll position).
bool SameEntries(const std::vector<ListEntry>& entries, int count,
                 const std::function<QString(int)>& textAt) {
    if (static_cast<int>(entries.size()) != count) return false;
    for (int i = 0; i < count; ++i) {
        if (textAt(i) != Q(entries[static_cast<std::size_t>(i)].text)) return false;
    }
    return true;
}

// Brings a list widget's rows to the model's entries. A list that follows a stream loses rows at
// the front and gains rows at the end; those are changed in place, so the rows in view stay
// where they are instead of jumping to the top on every line.
void MirrorRows(QListWidget& list, const std::vector<ListEntry>& entries) {
    const std::function<QString(int)> at = [&list](int i) { return list.item(i)->text(); };
    if (SameEntries(entries, list.count(), at)) return;
    const int count = static_cast<int>(entries.size());
    for (int dropped = 0; dropped <= list.count() && dropped <= 400; ++dropped) {
        const int kept = list.count() - dropped;
        if (kept > count) continue;
        bool prefix = true;
        for (int i = 0; i < kept && prefix; ++i)
            prefix = list.item(dropped + i)->text() == Q(entries[static_cast<std::size_t>(i)].text);
        if (!prefix) continue;
        for (int i = 0; i < dropped; ++i)
            delete list.takeItem(0);
        for (int i = kept; i < count; ++i)
            list.addItem(Q(entries[static_cast<std::size_t>(i)].text));
        return;
    }
    list.clear();
    for (const ListEntry& e : entries)
        list.addItem(Q(e.text));
}

// The first row in view, and how many rows fit.
int TopRow(const QListWidget& list) {
    const QModelIndex top = list.indexAt(QPoint(0, 0));
    return top.isValid() ? top.row() : 0;
}
int RowsThatFit(const QListWidget& list) {
    const int row =
        list.sizeHintForRow(0) > 0 ? list.sizeHintForRow(0) : list.fontMetrics().height();
    return std::max(1, list.viewport()->height() / std::max(1, row));
}

// Whether a control is hidden when its widget is made. Hiding it then, before any layout is
// worked out, keeps its row out of the sizes: Qt works a group's inner layout out again only when
// the group is shown, so a control hidden later would keep its room in the measured minimum.
bool HiddenAtFirst(const DialogModel& model, const ControlTemplate& c) {
    if (c.id != kIdStatic && model.Has(c.id)) return !model.State(c.id).visible;
    return c.startsHidden;
}

}  // namespace

TemplateWidgets::TemplateWidgets(DialogModel& model, QWidget& host) : model_(model) {
    auto* top = MakeQtChild<QVBoxLayout>(&host);
    // Whatever holds the host may not squeeze it below the room its controls need in their fonts
    // (every line at least a line of text high, every text whole); it clips instead.
    top->setSizeConstraint(QLayout::SetMinimumSize);
    Build(model_.Template().body, host, *top);
    model_.SetObserver(this);
    MirrorAll();
}

TemplateWidgets::~TemplateWidgets() {
    model_.SetObserver(nullptr);
}

QWidget* TemplateWidgets::Widget(int id) const {
    auto it = widgets_.find(id);
    return it == widgets_.end() ? nullptr : it->second;
}

QString TemplateWidgets::LabelText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            out += '&';
            ++i;
        }
    }
    return Q(out);
}

void TemplateWidgets::Build(const LayoutItem& item, QWidget& parent, QBoxLayout& into) {
    using Kind = LayoutItem::Kind;
    switch (item.kind) {
        case Kind::kControl:
            into.addWidget(BuildControl(item.control, parent));
            return;
        case Kind::kStretch:
            into.addStretch(1);
            return;
        case Kind::kColumn: {
            auto* column = MakeQtChild<QVBoxLayout>();
            into.addLayout(column);
            for (const LayoutItem& child : item.children)
                Build(child, parent, *column);
            return;
        }
        case Kind::kRow:
        case Kind::kButtonRow: {
            auto* row = MakeQtChild<QHBoxLayout>();
            into.addLayout(row);
            // A button row keeps its buttons together at the right.
            if (item.kind == Kind::kButtonRow) row->addStretch(1);
            for (const LayoutItem& child : item.children)
                Build(child, parent, *row);
            return;
        }
        case Kind::kGrid: {
            auto* grid = MakeQtChild<QGridLayout>();
            into.addLayout(grid);
            BuildGrid(item, parent, *grid);
            return;
        }
        case Kind::kGroup: {
            auto* box = MakeQtChild<QGroupBox>(Q(item.control.text), &parent);
            box->setHidden(HiddenAtFirst(model_, item.control));
            into.addWidget(box);
            if (item.control.id != kIdStatic) widgets_[item.control.id] = box;
            auto* inside = MakeQtChild<QVBoxLayout>(box);
            for (const LayoutItem& child : item.children)
                Build(child, *box, *inside);
            return;
        }
    }
}

void TemplateWidgets::BuildGrid(const LayoutItem& grid, QWidget& parent, QGridLayout& into) {
    int row = 0;
    for (const LayoutItem& line : grid.children) {
        const std::vector<LayoutItem> single{line};
        const std::vector<LayoutItem>& cells =
            line.kind == LayoutItem::Kind::kRow ? line.children : single;
        int column = 0;
        for (const LayoutItem& cell : cells) {
            if (cell.kind == LayoutItem::Kind::kControl) {
                into.addWidget(BuildControl(cell.control, parent), row, column);
            } else if (cell.kind != LayoutItem::Kind::kStretch) {
                auto* holder = MakeQtChild<QHBoxLayout>();
                into.addLayout(holder, row, column);
                Build(cell, parent, *holder);
            }
            ++column;
        }
        ++row;
    }
}

QWidget* TemplateWidgets::BuildControl(const ControlTemplate& c, QWidget& parent) {
    QWidget* widget = nullptr;
    switch (c.kind) {
        case ControlKind::kStatic:
            widget = MakeQtChild<QLabel>(LabelText(c.text), &parent);
            break;
        case ControlKind::kEdit:
            if (c.multiLine) {
                widget = MakeQtChild<QPlainTextEdit>(&parent);
            } else {
                auto* edit = MakeQtChild<QLineEdit>(&parent);
                if (c.limit > 0) edit->setValidator(MakeQtChild<LengthValidator>(c.limit, edit));
                if (c.password) edit->setEchoMode(QLineEdit::Password);
                widget = edit;
            }
            break;
        case ControlKind::kComboList:
        case ControlKind::kComboEdit: {
            auto* combo = MakeQtChild<QComboBox>(&parent);
            if (c.kind == ControlKind::kComboEdit) {
                combo->setEditable(true);
                combo->setInsertPolicy(QComboBox::NoInsert);
            }
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            widget = combo;
            break;
        }
        case ControlKind::kListBox: {
            auto* list = MakeQtChild<QListWidget>(&parent);
            if (c.multiSelect) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
            widget = list;
            break;
        }
        case ControlKind::kCheckBox:
            widget = MakeQtChild<QCheckBox>(Q(c.text), &parent);
            break;
        case ControlKind::kRadioButton: {
            auto* radio = MakeQtChild<QRadioButton>(Q(c.text), &parent);
            // The model keeps its groups exclusive; Qt's own grouping would follow the parent.
            radio->setAutoExclusive(false);
            widget = radio;
            break;
        }
        case ControlKind::kPushButton: {
            auto* button = MakeQtChild<QPushButton>(Q(c.text), &parent);
            if (c.defaultButton) {
                button->setDefault(true);
                defaultButton_ = button;
            }
            widget = button;
            break;
        }
        case ControlKind::kGroupBox:
            widget = MakeQtChild<QGroupBox>(Q(c.text), &parent);
            break;
        case ControlKind::kProgressBar: {
            auto* bar = MakeQtChild<ProgressBarWidget>(&parent);
            widget = bar;
            break;
        }
        case ControlKind::kSignalBox:
            widget = MakeQtChild<SignalBoxWidget>(&parent);
            break;
        case ControlKind::kChart:
            widget = MakeQtChild<ChartWidget>(&parent);
            break;
    }
    if (c.fixedPitch) {
        widget->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // A report in a fixed-pitch box (configuration, self-test results) gets room for a page
        // of it: 64 columns by 16 lines in its own font.
        if (c.kind == ControlKind::kListBox || (c.kind == ControlKind::kEdit && c.multiLine)) {
            const QFontMetrics metrics(widget->font());
            widget->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('0')) * 64 + 8,
                                   metrics.lineSpacing() * 16 + 8);
        }
    }
    widget->setHidden(HiddenAtFirst(model_, c));
    if (c.id != kIdStatic) {
        widget->setObjectName(QString("control%1").arg(c.id));
        widgets_[c.id] = widget;
        Connect(c.id, widget);
    }
    return widget;
}

void TemplateWidgets::Connect(int id, QWidget* widget) {
    // Each handler hands the user's action to the model and then shows the model's answer, so
    // a refused action (a read-only box, a disabled button) is undone on screen.
    auto after = [this, id] {
        if (widgets_.contains(id)) Mirror(id);
    };
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textEdited, this, [this, id, after](const QString& text) {
            if (!model_.UserSetText(id, text.toStdString())) after();
        });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(text, &QPlainTextEdit::textChanged, this, [this, id, text, after] {
            if (mirroring_) return;
            if (!model_.UserSetText(id, text->toPlainText().toStdString())) after();
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::activated, this, [this, id, after](int position) {
            model_.UserSelect(id, position);
            after();
        });
        if (combo->isEditable()) {
            connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                    [this, id, after](const QString& typed) {
                        if (!model_.UserSetText(id, typed.toStdString())) after();
                    });
        }
    } else if (auto* list = qobject_cast<QListWidget*>(widget);
               list && list->selectionMode() == QAbstractItemView::ExtendedSelection) {
        connect(list, &QListWidget::itemSelectionChanged, this, [this, id, list, after] {
            if (mirroring_) return;
            std::vector<int> rows;
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->isSelected()) rows.push_back(i);
            }
            // The row clicked last goes last: the model keeps it as the caret.
            const int current = list->currentRow();
            if (std::erase(rows, current) > 0) rows.push_back(current);
            model_.UserSelectItems(id, rows);
            after();
        });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, id, list](QListWidgetItem* item) {
                    model_.UserDoubleClick(id, list->row(item));
                });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        connect(list, &QListWidget::currentRowChanged, this, [this, id, after](int row) {
            if (mirroring_ || row < 0) return;
            model_.UserSelect(id, row);
            after();
        });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, id, list](QListWidgetItem* item) {
                    model_.UserDoubleClick(id, list->row(item));
                });
        // The user's scrolling goes to the model, which decides whether new lines follow.
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, id, list] {
            if (mirroring_) return;
            model_.SetVisibleRows(id, RowsThatFit(*list));
            model_.UserScroll(id, TopRow(*list));
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this, [this, id, after] {
            if (mirroring_) return;
            model_.UserClick(id);
            after();
        });
    }
}

void TemplateWidgets::MirrorAll() {
    for (const auto& [id, widget] : widgets_)
        Mirror(id);
}

void TemplateWidgets::OnControlChanged(int id) {
    if (widgets_.contains(id)) Mirror(id);
}

void TemplateWidgets::OnFocusChanged(int id) {
    if (QWidget* widget = Widget(id)) widget->setFocus();
}

void TemplateWidgets::Mirror(int id) {
    if (!model_.Has(id)) return;
    const ControlState& s = model_.State(id);
    QWidget* widget = widgets_.at(id);
    mirroring_ = true;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(LabelText(s.text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Compared first so that typing keeps its cursor.
        if (edit->text() != Q(s.text)) edit->setText(Q(s.text));
        edit->setReadOnly(s.readOnly);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        if (text->toPlainText() != Q(s.text)) text->setPlainText(Q(s.text));
        text->setReadOnly(s.readOnly);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const std::function<QString(int)> at = [combo](int i) { return combo->itemText(i); };
        if (!SameEntries(s.entries, combo->count(), at)) {
            combo->clear();
            for (const ListEntry& e : s.entries)
                combo->addItem(Q(e.text));
        }
        // Text the user is typing (no selection) stays as it is, cursor included.
        const bool typing =
            combo->isEditable() && s.selection == -1 && combo->currentText() == Q(s.text);
        if (!typing && combo->currentIndex() != s.selection) combo->setCurrentIndex(s.selection);
        if (combo->isEditable() && combo->currentText() != Q(s.text)) {
            combo->setEditText(Q(s.text));
        }
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        MirrorRows(*list, s.entries);
        if (s.horizontalExtent > 0) {
            // The extent is in characters; the view scrolls sideways over the widest entry.
            const int width = s.horizontalExtent * list->fontMetrics().averageCharWidth();
            for (int i = 0; i < list->count(); ++i) {
                list->item(i)->setSizeHint(QSize(width, list->fontMetrics().height()));
            }
        }
        if (s.multiSelect) {
            list->setCurrentRow(s.selection, QItemSelectionModel::NoUpdate);
            for (int i = 0; i < list->count(); ++i) {
                list->item(i)->setSelected(s.entries[static_cast<std::size_t>(i)].selected);
            }
        } else {
            list->setCurrentRow(s.selection);
        }
        model_.SetVisibleRows(id, RowsThatFit(*list));
        if (s.topIndex >= 0 && s.topIndex < list->count() && TopRow(*list) != s.topIndex) {
            list->scrollToItem(list->item(s.topIndex), QAbstractItemView::PositionAtTop);
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(Q(s.text));
    } else if (auto* bar = qobject_cast<ProgressBarWidget*>(widget)) {
        bar->SetRange(s.progressMax - s.progressMin);
        bar->SetPos(s.progressPos - s.progressMin, false);
        bar->SetRemainderColour(QColor((s.progressRemainder >> 16) & 0xFF,
                                       (s.progressRemainder >> 8) & 0xFF,
                                       s.progressRemainder & 0xFF));
        bar->SetText(s.text);
    } else if (auto* box = qobject_cast<SignalBoxWidget*>(widget)) {
        box->SetFilled(s.filled);
    } else if (auto* chart = qobject_cast<ChartWidget*>(widget)) {
        chart->Show(s.chart);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(Q(s.text));
        if (s.kind == ControlKind::kCheckBox || s.kind == ControlKind::kRadioButton) {
            button->setChecked(s.checked);
        }
    }
    widget->setEnabled(s.enabled);
    widget->setHidden(!s.visible);
    mirroring_ = false;
}

namespace {

// Keeps the mirror alive exactly as long as the widget that shows it.
class FormWidget final : public QWidget {
  public:
    explicit FormWidget(DialogModel& model) : widgets_(model, *this) {}

  private:
    TemplateWidgets widgets_;
};

}  // namespace

std::unique_ptr<QWidget> MakeFormWidget(DialogModel& model) {
    return std::make_unique<FormWidget>(model);
}

}  // namespace vadoreru
