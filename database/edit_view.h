#pragma once
// The database editor on screen: header picture, the record list over the
// editor's records, the input area, the groups list and the file buttons.
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "database/ingredient_list_view.h"
#include "platform/qt_view.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tz {

class Tfrm_db;
class Ui;

class EditView : public QWidget, public ViewBase {
    Q_OBJECT
public:
    EditView(Tfrm_db& frm, Ui& ui);

    QWidget* widget() override { return this; }
    void sync() override;

    QTableView* list() const { return list_; }
    EditorListModel* model() const { return model_; }
    QMenu* popupMenu() const { return popup_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildHeader();
    void buildList();
    void buildInputs();
    void buildGroupsAndButtons();
    void setTabOrder();
    void syncSelection();
    void applyFocus();

    Tfrm_db& frm_;
    Ui& ui_;
    QLabel* anzahl_ = nullptr;
    QLabel* datum_ = nullptr;
    QTableView* list_ = nullptr;
    EditorListModel* model_ = nullptr;
    QMenu* popup_ = nullptr;
    QComboBox* combo_ = nullptr;
    std::vector<QLineEdit*> inputs_;  // by record field; the combo's place is empty
    QPlainTextEdit* memo_ = nullptr;
    QPushButton* neu_ = nullptr;
    QPushButton* uebernehmen_ = nullptr;
    QPushButton* del_ = nullptr;
    std::map<QObject*, std::function<void()>> clickHandlers_;
    std::map<QObject*, std::function<void(char&)>> keyHandlers_;
    std::vector<std::string> shownChoices_;
    bool syncing_ = false;
    bool applyingFocus_ = false;
};

}  // namespace tz
