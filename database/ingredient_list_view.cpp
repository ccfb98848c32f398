/*
 * Feeds Qt table views with ingredient rows and gives those tables their common look.
 * IngredientListModel answers the view's questions about counts, texts, stripes and headers, and
 * asks its subclass for the cells; EditorListModel takes them from an EditorList. shownRows_ is
 * the row count the view has been told, which can lag behind the source. After the list changes,
 * refresh() has to run so that the view learns the new count and reads the texts again.
 */
#include "database/ingredient_list_view.h"

#include <QHeaderView>
#include <QTableView>

#include <array>
#include <utility>

#include "database/editor_list.h"
#include "database/ingredient.h"
#include "database/list_order.h"
#include "platform/qt_widgets.h"
#include "platform/text.h"

namespace tz {
namespace {

// The title stays the German key and is translated only when headerData is asked; the width is in
// pixels.
struct ListColumn {
    const char* title;
    int width;
};

// Widths of the fields that are no nutrient; the nutrient table gives its own.
constexpr std::array<std::pair<int, int>, kRecordFieldsBesideNutrients> kPlainListWidths{{
    {IngredientRecord::Id, 30},
    {IngredientRecord::Gruppe, 108},
    {IngredientRecord::Beschreibung, 193},
    {IngredientRecord::Lieferant, 100},
    {IngredientRecord::Preis, 47},
    {IngredientRecord::Einsetzbar, 57},
    {IngredientRecord::Schuettgewicht, 57},
}};

// kListTitles is defined in another translation unit, so this initializer relies on it being
// filled already. Keeping recordFields and its tables usable in constant expressions ensures that.
const std::array<ListColumn, IngredientRecord::kFieldCount> kColumns = [] {
    std::array<ListColumn, IngredientRecord::kFieldCount> columns{};
    for (const auto& [field, width] : kPlainListWidths)
        columns[static_cast<std::size_t>(field)].width = width;
    for (const NutrientInfo& n : kNutrientTable)
        columns[static_cast<std::size_t>(n.recordField)].width = n.listWidth;
    for (std::size_t f = 0; f < columns.size(); ++f)
        columns[f].title = IngredientRecord::kListTitles[f];
    return columns;
}();

}  // namespace

IngredientListModel::IngredientListModel(int shownRows, QObject* parent)
    : QAbstractTableModel(parent), shownRows_(shownRows) {}

// Qt passes a valid parent when it asks for the children of a cell; answering 0 keeps the table
// flat.
int IngredientListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

int IngredientListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : IngredientRecord::kFieldCount;
}

QVariant IngredientListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shownRows_) return {};
    const auto row = static_cast<std::size_t>(index.row());
    // A paint between a change of the rows and refresh() must not read past them.
    if (row >= sourceRows()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: {
            // The view is copied into a QString at once, so the record's text only has to stay in
            // place during this call.
            const std::string_view text = cellText(row, index.column());
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
        case Qt::BackgroundRole:
            // The colour follows the row's position, not its record, so the stripes still
            // alternate after sorting or deleting.
            return qcolor(listRowColour(row));
        default:
            return {};
    }
}

QVariant IngredientListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= IngredientRecord::kFieldCount)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromUtf8(tx(kColumns[static_cast<std::size_t>(section)].title));
    return {};
}

// Only a reference is kept, so the list must outlive the model. Rows already in the list show
// without a first refresh().
EditorListModel::EditorListModel(const EditorList& list, QObject* parent)
    : IngredientListModel(list.rowCount(), parent), list_(list) {}

std::size_t EditorListModel::sourceRows() const {
    return static_cast<std::size_t>(list_.rowCount());
}

std::string_view EditorListModel::cellText(std::size_t row, int column) const {
    return list_.row(static_cast<int>(row))[column];
}

// A change by one is announced at the end of the table wherever it happened, because the final
// dataChanged makes the view read all texts again. Deleting row 3 of 10 removes index 9 for the
// view, then rows 0 to 8 are reread. shownRows_ changes between the begin and end calls, as Qt
// requires.
void EditorListModel::refresh() {
    const int rows = list_.rowCount();
    if (rows == shownRows_ + 1) {
        beginInsertRows({}, shownRows_, shownRows_);
        shownRows_ = rows;
        endInsertRows();
    } else if (rows == shownRows_ - 1) {
        beginRemoveRows({}, rows, rows);
        shownRows_ = rows;
        endRemoveRows();
    } else if (rows != shownRows_) {
        // A reset also makes the view drop its selection and current cell, so a caller that wants
        // a row marked has to select it afterwards.
        beginResetModel();
        shownRows_ = rows;
        endResetModel();
    }
    // Texts and stripes may have moved anywhere (sorting, deleting): the view
    // reads the visible rows again.
    if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
}

// The table needs its model first: without one the header has no columns, and setting their widths
// does nothing.
void setUpIngredientTable(QTableView* table) {
    table->setShowGrid(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // The minimum is lowered first because a style's own minimum may be above the 17 pixels set
    // next.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(17);
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    // Clickable sections make the header report clicks; Qt's own sorting is not switched on here,
    // as the order comes from ListSortState.
    header->setSectionsClickable(true);
    for (int c = 0; c < IngredientRecord::kFieldCount; ++c)
        table->setColumnWidth(c, kColumns[static_cast<std::size_t>(c)].width);
}

}  // namespace tz
