#include "mix/recipe_grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QScrollBar>

#include "mix/recipe_grid.h"
#include "mix/recipe_warnings.h"
#include "platform/qt_ui.h"
#include "platform/qt_widgets.h"

namespace tz {
namespace {

// Rows and columns of the model are the grid's without its header row and
// number column.
int gridRowOf(const QModelIndex& index) { return index.row() + 1; }
int gridColOf(const QModelIndex& index) { return index.column() + 1; }

const QColor kBandColor(192, 192, 192);
// A Qt section holds its grid line, the grid's sizes do not: one pixel more each.
constexpr int kLine = 1;
constexpr int kRowHeight = 15 + kLine;
constexpr int kHeaderHeight = 15 + kLine;
constexpr int kNumberColumnWidth = 20 + kLine;
// A plain click selects; only a move of this many pixels with the button held drags.
constexpr int kDragDistance = 4;

// A red corner at the cell's top right: the cell has a warning in its tooltip.
void paintWarningMark(QPainter* painter, const QRect& cell) {
    constexpr int kSize = 6;
    const QPoint corner = cell.topRight();
    const QPolygon triangle({corner, corner - QPoint(kSize, 0), corner + QPoint(0, kSize)});
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(200, 0, 0));
    painter->drawPolygon(triangle);
}

}  // namespace

// ---- model -------------------------------------------------------------------

RecipeGridModel::RecipeGridModel(RecipeGridBinding binding, Ui& ui, QObject* parent)
    : QAbstractTableModel(parent), binding_(std::move(binding)), ui_(ui), shownRows_(gridRows()) {}

int RecipeGridModel::gridRows() const { return std::max(0, binding_.grid->rowCount() - 1); }

int RecipeGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

int RecipeGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RecipeGrid::kColumns - 1;
}

QVariant RecipeGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
        return QString::fromStdString(binding_.grid->cell(gridColOf(index), gridRowOf(index)));
    // A warning on the cell: its text as tooltip, and the delegate marks the cell.
    if (role == Qt::ToolTipRole) {
        const std::string& warning = binding_.warnings->at(gridColOf(index), gridRowOf(index));
        if (!warning.empty()) return QString::fromStdString(warning);
    }
    return {};
}

QVariant RecipeGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (orientation == Qt::Horizontal)
        return QString::fromStdString(binding_.grid->cell(section + 1, 0));
    return QString::fromStdString(binding_.grid->cell(ColId, section + 1));
}

Qt::ItemFlags RecipeGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Whether a cell may be chosen is asked of the selection rule when the user
    // moves to it; the view opens editors only on the current cell.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool RecipeGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const QString text = value.toString();
    // Committing the editor repeats what every keystroke already passed on.
    if (text == data(index, Qt::EditRole).toString()) return true;
    editText(index, text);
    return true;
}

void RecipeGridModel::editText(const QModelIndex& index, const QString& text) {
    if (!index.isValid()) return;
    const int col = gridColOf(index);
    const int row = gridRowOf(index);
    const std::string value = text.toStdString();
    ++busy_;
    runReported(ui_, [&] { binding_.setEditText(col, row, value); });
    --busy_;
    refresh();
    if (changed) changed();
}

void RecipeGridModel::refresh() {
    const int rows = gridRows();
    if (rows > shownRows_) {
        beginInsertRows({}, shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    } else if (rows < shownRows_) {
        beginRemoveRows({}, rows, shownRows_ - 1);
        shownRows_ = rows;
        endRemoveRows();
    }
    if (shownRows_ > 0) emit dataChanged(index(0, 0), index(shownRows_ - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (shownRows_ > 0) emit headerDataChanged(Qt::Vertical, 0, shownRows_ - 1);
}

void RecipeGridModel::reset() {
    beginResetModel();
    shownRows_ = gridRows();
    endResetModel();
}

// ---- delegate ----------------------------------------------------------------

RecipeGridDelegate::RecipeGridDelegate(RecipeGridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget* RecipeGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    auto* editor = unlimitLength(new QLineEdit(parent));
    editor->setFrame(false);
    editor->setFont(option.font);
    editor->setTextMargins(1, 0, 0, 0);
    const QPersistentModelIndex cell(index);
    // Every keystroke reaches the logic, not only the commit.
    connect(editor, &QLineEdit::textEdited, this, [this, cell](const QString& text) {
        if (cell.isValid()) model_.editText(cell, text);
    });
    return editor;
}

void RecipeGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return;
    const QString text = index.data(Qt::EditRole).toString();
    // Rewriting the same text would throw the cursor to the end while typing.
    if (line->text() != text) line->setText(text);
}

void RecipeGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const bool band = gridRowOf(index) % 2 == 0;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& pal = option.palette;
    painter->save();
    painter->fillRect(option.rect, selected ? pal.color(QPalette::Highlight)
                                            : (band ? kBandColor : QColor(Qt::white)));
    painter->setFont(option.font);
    painter->setPen(selected ? pal.color(QPalette::HighlightedText) : QColor(Qt::black));
    const QRect textRect = option.rect.adjusted(2, 2, -1, 0);
    painter->setClipRect(option.rect);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(pal.color(QPalette::HighlightedText), 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    if (index.data(Qt::ToolTipRole).isValid()) paintWarningMark(painter, option.rect);
    painter->restore();
}

bool RecipeGridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    // A message box raised by a keystroke's handler takes the focus for a moment;
    // the editor stays open behind it.
    if (model_.busy() && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide))
        return false;
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            emit enterInEditor(editor);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// ---- view --------------------------------------------------------------------

RecipeGridView::RecipeGridView(RecipeGridBinding binding, Ui& ui, QWidget* parent)
    : QTableView(parent), binding_(std::move(binding)), ui_(ui) {
    model_ = new RecipeGridModel(binding_, ui, this);
    delegate_ = new RecipeGridDelegate(*model_, this);
    setModel(model_);
    setItemDelegate(delegate_);

    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setAutoScroll(true);

    QHeaderView* top = horizontalHeader();
    top->setMinimumSectionSize(1);
    top->setSectionResizeMode(QHeaderView::Fixed);
    top->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    top->setHighlightSections(false);
    top->setSectionsClickable(false);
    top->setFixedHeight(kHeaderHeight);
    for (int c = 1; c < RecipeGrid::kColumns; ++c)
        setColumnWidth(c - 1, RecipeGrid::kWidths[static_cast<std::size_t>(c)] + kLine);

    QHeaderView* left = verticalHeader();
    left->setMinimumSectionSize(1);
    left->setSectionResizeMode(QHeaderView::Fixed);
    left->setDefaultSectionSize(kRowHeight);
    left->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    left->setHighlightSections(false);
    left->setSectionsClickable(false);
    left->setFixedWidth(kNumberColumnWidth);

    connect(delegate_, &RecipeGridDelegate::enterInEditor, this, [this](QWidget* editor) {
        emit delegate_->commitData(editor);
        emit delegate_->closeEditor(editor, QAbstractItemDelegate::NoHint);
        enter(true);
    });
    // The fixed top-left cell carries the header text of the number column.
    corner_ = new QLabel(this);
    corner_->setObjectName("StringGrid1_corner");
    corner_->setGeometry(frameWidth() + 2, frameWidth(), kNumberColumnWidth - 2, kHeaderHeight);
    corner_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    corner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(model_, &QAbstractItemModel::headerDataChanged, this,
            [this] { corner_->setText(QString::fromStdString(binding_.grid->cell(ColId, 0))); });
    corner_->setText(QString::fromStdString(binding_.grid->cell(ColId, 0)));

    showCurrentCell();
}

void RecipeGridView::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // The grid opens at its first column even though the current cell lies further right.
    if (!shownOnce_) horizontalScrollBar()->setValue(0);
    shownOnce_ = true;
}

void RecipeGridView::showCurrentCell() {
    const QModelIndex target =
        model_->index(binding_.cursor->gridRow - 1, binding_.cursor->gridCol - 1);
    if (target.isValid() && target != currentIndex())
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
}

bool RecipeGridView::askSelect(const QModelIndex& index) {
    bool allowed = false;
    runReported(ui_, [&] { allowed = binding_.selectCell(gridColOf(index), gridRowOf(index)); });
    return allowed;
}

bool RecipeGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Only the current cell can be edited; refused cells never become current.
    if (index.isValid() && index != currentIndex()) return false;
    return QTableView::edit(index, trigger, event);
}

QModelIndex RecipeGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex target = QTableView::moveCursor(action, modifiers);
    // The window shows the handler's effects once the key has been handled.
    if (target.isValid() && target != currentIndex() && !askSelect(target)) return currentIndex();
    return target;
}

void RecipeGridView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        enter(state() == QAbstractItemView::EditingState);
        return;
    }
    QTableView::keyPressEvent(event);
    afterHandler();
}

void RecipeGridView::enter(bool wasEditing) {
    runReported(ui_, [&] { binding_.keyPress('\r'); });
    showCurrentCell();
    afterHandler();
    // Enter then toggles the editor, as the grid itself does.
    if (!wasEditing) QTableView::edit(currentIndex(), QAbstractItemView::EditKeyPressed, nullptr);
}

int RecipeGridView::gridRowAt(const QPoint& pos) const {
    const int row = rowAt(pos.y());
    if (row < 0 || columnAt(pos.x()) < 0) return -1;
    return row + 1;
}

void RecipeGridView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    const int row = gridRowAt(pos);
    dragPending_ = false;
    dragging_ = false;
    if (event->button() == Qt::LeftButton) {
        runReported(ui_, [&] { binding_.mouseDown(row); });
        if (binding_.cursor->FSourceRow > 0) {
            dragPending_ = true;
            pressPos_ = pos;
        }
    }
    // A refused cell keeps the previous cell current; the click still chose the
    // row for "Zeile löschen". The window is shown again only after the view has
    // taken the click, so it cannot scroll under the pointer first.
    if (!index.isValid() || askSelect(index)) QTableView::mousePressEvent(event);
    afterHandler();
}

void RecipeGridView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (dragPending_ && (event->buttons() & Qt::LeftButton) &&
        (pos - pressPos_).manhattanLength() >= kDragDistance) {
        dragPending_ = false;
        dragging_ = true;
    }
    if (dragging_) {
        bool accept = false;
        runReported(ui_, [&] { accept = binding_.dragOver(gridRowAt(pos)); });
        viewport()->setCursor(accept ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void RecipeGridView::mouseReleaseEvent(QMouseEvent* event) {
    dragPending_ = false;
    if (!dragging_) {
        QTableView::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    viewport()->unsetCursor();
    const int row = gridRowAt(event->position().toPoint());
    bool accept = false;
    runReported(ui_, [&] { accept = binding_.dragOver(row); });
    if (accept) runReported(ui_, [&] { binding_.dragDrop(row); });
    model_->reset();
    showCurrentCell();
    afterHandler();
}

void RecipeGridView::afterHandler() {
    if (model_->changed) model_->changed();
}

}  // namespace tz
