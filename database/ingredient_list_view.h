#pragma once
// What the editor's and the picker's ingredient lists share on screen: the
// eleven columns with their titles and widths, the cells and the stripes.
#include <cstddef>
#include <string_view>

#include <QAbstractTableModel>

#include "platform/controls.h"

class QTableView;

namespace tz {

// A list of ingredient rows; subclasses say where rows, cells and stripes come from.
class IngredientListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    IngredientListModel(int shownRows, QObject* parent);

    // Rows the source holds now; until refresh() this may differ from the shown ones.
    virtual std::size_t sourceRows() const = 0;
    virtual std::string_view cellText(std::size_t row, int column) const = 0;
    virtual Rgb rowColour(std::size_t row) const = 0;

    int shownRows_ = 0;
};

// The table settings and column widths both lists use.
void setUpIngredientTable(QTableView* table);

}  // namespace tz
