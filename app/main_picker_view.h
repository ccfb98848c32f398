#pragma once
// The picker panel of the main window: banner, group filter, "+" and
// "Schließen", and the ingredient list over the main window's list rows.
#include <functional>
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QFrame>

class QComboBox;
class QPushButton;
class QTableView;

namespace tz {

class Tfrm_main;
class Ui;

class PickerListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PickerListModel(Tfrm_main& frm, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Shows the list rows again; rebuilds only when the rows were replaced.
    void refresh();

private:
    Tfrm_main& frm_;
    int shownRows_ = 0;
    const void* shownData_ = nullptr;
};

class PickerPanel : public QFrame {
    Q_OBJECT
public:
    PickerPanel(Tfrm_main& frm, Ui& ui, QWidget* parent);

    void sync();

    // Called after each handler so the whole window shows its result.
    std::function<void()> changed;

private:
    Tfrm_main& frm_;
    Ui& ui_;
    QComboBox* combo_;
    QPushButton* add_;
    QPushButton* close_;
    QTableView* list_;
    PickerListModel* model_;
    std::vector<std::string> shownGroups_;
};

}  // namespace tz
