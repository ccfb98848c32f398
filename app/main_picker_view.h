#pragma once
// The picker panel of the main window: banner, group filter, "+" and
// "Schließen", and the ingredient list as a table model over the picker.
#include <QFrame>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/ingredient_list_view.h"

class QComboBox;
class QPushButton;
class QTableView;

namespace tz {

class Picker;
class Tfrm_main;
class Ui;

// The picker's listed rows as they stand; reads cells straight from the picker document.
class PickerListModel : public IngredientListModel {
    Q_OBJECT
public:
    PickerListModel(const Picker& picker, QObject* parent = nullptr);

    // Shows the rows anew when the picker replaced or reordered them; true then.
    bool refresh();

protected:
    std::size_t sourceRows() const override;
    std::string_view cellText(std::size_t row, int column) const override;

private:
    const Picker& picker_;
    std::uint64_t shownRevision_ = 0;
};

class PickerPanel : public QFrame {
    Q_OBJECT
public:
    PickerPanel(Tfrm_main& frm, Ui& ui, QWidget* parent);

    void sync();

    // Called after each handler so the whole window shows its result.
    std::function<void()> changed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run(const std::function<void()>& handler);
    void showSelection();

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
