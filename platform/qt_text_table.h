/*
 * Shows texts held elsewhere as a Qt table without keeping a copy of them. Each request for a size
 * or a cell calls the functions given at construction, and an edit goes through the setter and
 * then makes the views read that cell again. Nothing tells the model that the texts have changed
 * on their own, so its owner calls reset when they have.
 */
#pragma once
// A Qt table model over texts a window's logic holds.
#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <string>

#include "platform/qt_widgets.h"

namespace tz {

// A table of the logic's texts: rows and cells come from functions, edits go
// straight back into the logic's fields.
class TextTableModel : public QAbstractTableModel {
public:
    using Rows = std::function<int()>;
    using Get = std::function<std::string(int row, int col)>;
    using Set = std::function<void(int row, int col, const std::string&)>;

    TextTableModel(QStringList headers, Rows rows, Get get, QObject* parent, Set set = {},
                   int firstEditable = 0, QStringList rowHeaders = {})
        : QAbstractTableModel(parent),
          headers_(std::move(headers)),
          rows_(std::move(rows)),
          get_(std::move(get)),
          set_(std::move(set)),
          firstEditable_(firstEditable),
          rowHeaders_(std::move(rowHeaders)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A cell has no children, so a valid parent yields no rows.
        return parent.isValid() ? 0 : rows_();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(headers_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
            return qs(get_(index.row(), index.column()));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (o == Qt::Horizontal) return section < headers_.size() ? headers_[section] : QVariant();
        // Rows beyond the given titles are numbered from one: with two titles, section 2 shows 3.
        return section < rowHeaders_.size() ? rowHeaders_[section] : QVariant(section + 1);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        // With firstEditable_ at 1, column 0 stays read-only; without a setter the whole table
        // does.
        if (set_ && enabled && index.column() >= firstEditable_) f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!set_ || role != Qt::EditRole || index.column() < firstEditable_) return false;
        set_(index.row(), index.column(), value.toString().trimmed().toStdString());
        // Views fetch this one cell again through get_, so they show what the logic made of the
        // trimmed text.
        emit dataChanged(index, index);
        return true;
    }
    // Makes the views read the row count and every cell afresh; their selection is lost.
    void reset() {
        beginResetModel();
        endResetModel();
    }
    bool enabled = true;

private:
    QStringList headers_;
    Rows rows_;
    Get get_;
    Set set_;
    int firstEditable_;
    QStringList rowHeaders_;
};

}  // namespace tz
