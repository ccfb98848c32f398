#pragma once
// What the editor's and the picker's ingredient lists share on screen: the
// eleven columns with their titles and widths, the cells and the stripes.
#include <QAbstractTableModel>

#include <cstddef>
#include <string_view>

class QTableView;

namespace tz {

class EditorList;

// A list of ingredient rows, striped alike; subclasses say where rows and cells come from.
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

    int shownRows_ = 0;
};

// ListView1's rows: the editor's list in list order, nothing copied.
class EditorListModel : public IngredientListModel {
    Q_OBJECT
public:
    explicit EditorListModel(const EditorList& list, QObject* parent = nullptr);

    // Shows the records again after a handler; the scroll position stays when
    // one row came or went.
    void refresh();

protected:
    std::size_t sourceRows() const override;
    std::string_view cellText(std::size_t row, int column) const override;

private:
    const EditorList& list_;
};

// The table settings and column widths both lists use.
void setUpIngredientTable(QTableView* table);

}  // namespace tz
