/*
 * Builds the picker panel's widgets and keeps them in step with the picker, which holds the rows,
 * filter text and selection. User actions go through run to the main window's handlers, and sync
 * then carries the picker's state back into the widgets. The list model reads its cells from the
 * picker and is reset when the picker's revision has moved on. Text set by sync is kept from
 * coming back as a new filter.
 */
#include "app/main_picker_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

#include "app/main.h"
#include "platform/qt_ui.h"
#include "platform/qt_widgets.h"
#include "platform/text.h"
#include "windows/picture_view.h"

namespace tz {

// ---- list model --------------------------------------------------------------

PickerListModel::PickerListModel(const Picker& picker, QObject* parent)
    : IngredientListModel(static_cast<int>(picker.rowCount()), parent),
      picker_(picker),
      shownRevision_(picker.revision()) {}

std::size_t PickerListModel::sourceRows() const { return picker_.rowCount(); }

std::string_view PickerListModel::cellText(std::size_t row, int column) const {
    return picker_.cell(row, column);
}

// The revision seen last decides, so a call after a handler that left the rows alone costs one
// comparison and keeps the view's selection and scroll position.
bool PickerListModel::refresh() {
    if (picker_.revision() == shownRevision_) return false;
    // Row count and revision change between begin and end, so the view drops its old indexes
    // before it asks for rows by the new count. The reset also clears the view's selection without
    // a selectionChanged signal, so the picker's own selection survives it.
    beginResetModel();
    shownRows_ = static_cast<int>(picker_.rowCount());
    shownRevision_ = picker_.revision();
    endResetModel();
    return true;
}

// ---- panel -------------------------------------------------------------------

PickerPanel::PickerPanel(Tfrm_main& frm, Ui& ui, QWidget* parent)
    : QFrame(parent), frm_(frm), ui_(ui) {
    setObjectName("pnl_scale");
    setGeometry(0, frm.panels.pnl_scaleTop, 794, 364);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(1);
    paintWhite(this);

    auto* banner = new QLabel(this);
    banner->setObjectName("Image2");
    banner->setGeometry(1, 1, 793, 39);
    banner->setPixmap(svgPixmap(":/banner.svg", QSize(793, 39), 1.0));

    combo_ = new QComboBox(this);
    combo_->setObjectName("ComboBox1");
    combo_->setEditable(true);
    // Typed text is the filter as typed: no completion, no new entries on Enter.
    combo_->setCompleter(nullptr);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    unlimitLength(combo_);
    combo_->setGeometry(9, 10, 145, 21);
    combo_->setAccessibleName(tx("Gruppen filtern"));

    auto* filterLabel = new QLabel(tx("<- Gruppen filtern"), this);
    filterLabel->setObjectName("Label1");
    filterLabel->move(160, 13);
    filterLabel->setStyleSheet("QLabel { color: white; background: transparent; }");
    filterLabel->adjustSize();

    add_ = makeButton(this, "Button5", "+", QRect(636, 8, 30, 25));
    add_->setAccessibleName(tx("Zutat übernehmen"));

    close_ = makeButton(this, "Button3", tx("Schließen"), QRect(665, 8, 115, 25));

    auto* group = makeGroupBox(this, "GroupBox1", tx(" Datenliste "), QRect(2, 38, 789, 323));
    // The caption sits in the frame's top line, as a classic group box draws it.
    group->setStyleSheet(
        "QGroupBox { border: 1px solid #a0a0a4; border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px; "
        "}");

    list_ = new QTableView(group);
    list_->setObjectName("ListView1");
    list_->setGeometry(2, 16, 784, 304);
    list_->setAccessibleName(tx("Datenliste"));
    // A style sheet on the group box cuts its children off the window's font.
    list_->setFont(font());
    list_->horizontalHeader()->setFont(font());
    model_ = new PickerListModel(frm.picker, list_);
    list_->setModel(model_);
    setUpIngredientTable(list_);
    // Two filters are needed: mouse events of a table arrive at its viewport, key presses at the
    // table itself.
    list_->viewport()->installEventFilter(this);
    list_->installEventFilter(this);

    connect(close_, &QPushButton::clicked, this, [this] { run([this] { frm_.Button3Click(); }); });
    connect(add_, &QPushButton::clicked, this, [this] { run([this] { frm_.Button5Click(); }); });
    connect(combo_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        const std::string typed = text.toStdString();
        // Picking an entry reports the same text twice; one change reads once.
        if (typed == frm_.picker.ComboBox1Text) return;
        // Stored before the handler runs, because ComboBox1Change takes the filter from this field
        // and not from the widget.
        frm_.picker.ComboBox1Text = typed;
        run([this] { frm_.ComboBox1Change(); });
    });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { run([this, column] { frm_.ListView1ColumnClick(column); }); });
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would stay with the old one. The choice goes straight to the picker without run, so
    // moving through the list starts no sync.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = list_->selectionModel()->selectedRows();
        if (rows.isEmpty()) {
            frm_.picker.select(std::nullopt);
        } else {
            frm_.picker.select(static_cast<std::size_t>(rows.front().row()));
        }
    });
    // Fills the groups and the filter text for the first time. The model was built with the
    // picker's present revision, so its rows are not reset here.
    sync();
}

bool PickerPanel::eventFilter(QObject* watched, QEvent* event) {
    // The press before a double click has already chosen the row.
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        run([this] { frm_.ListView1DblClick(); });
        return true;
    }
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and the keypad's Enter take the selected ingredient as a double click does.
        // Returning true ends the event here, so the table does not act on it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            run([this] { frm_.ListView1DblClick(); });
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void PickerPanel::run(const std::function<void()>& handler) {
    runReported(ui_, handler);
    // With a callback set, the owner is in charge of the refresh, and the panel calls sync itself
    // only when there is none.
    if (changed) {
        changed();
    } else {
        sync();
    }
}

// The groups come before the text: refilling the box alters its edit text, and the comparison
// below then puts the picker's filter back.
void PickerPanel::sync() {
    const Picker& picker = frm_.picker;
    if (picker.ComboBox1Items != shownGroups_) {
        // Without the blocker, clear and the first addItem would emit currentTextChanged,
        // overwrite the picker's filter and run the handler again.
        const QSignalBlocker block(combo_);
        combo_->clear();
        for (const std::string& group : picker.ComboBox1Items)
            combo_->addItem(QString::fromStdString(group));
        shownGroups_ = picker.ComboBox1Items;
    }
    const QString text = QString::fromStdString(picker.ComboBox1Text);
    if (combo_->currentText() != text) {
        const QSignalBlocker block(combo_);
        // A filter that matches no entry exactly, such as part of a group's name, gives -1: the
        // index stays as it is and only the edit text is set.
        const int found = combo_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found >= 0) combo_->setCurrentIndex(found);
        combo_->setEditText(text);
    }
    // Only a reset loses the highlighted row, so the selection is restored only then.
    if (model_->refresh()) showSelection();
}

void PickerPanel::showSelection() {
    const std::optional<std::size_t> position = frm_.picker.selected();
    if (!position) return;
    const QModelIndex index = model_->index(static_cast<int>(*position), 0);
    // Selecting whole rows matters, since the selectionChanged handler asks for selectedRows,
    // which lists only fully selected ones. That handler then writes the same position back to the
    // picker.
    list_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list_->scrollTo(index);
}

}  // namespace tz
