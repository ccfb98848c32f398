#pragma once
// The main window on screen. It lays out the controls at their pixel places,
// forwards every event to Tfrm_main and shows the logic's state; no rule lives here.
#include <QMainWindow>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/nutrients.h"
#include "platform/qt_view.h"

class QAction;
class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;

namespace tz {

class PickerPanel;
class RecipeGridView;
class Tfrm_main;
class Ui;
class ViewRegistry;

class MainView : public QMainWindow, public ViewBase {
    Q_OBJECT
public:
    // views: where windows made after start-up (the optimiser's) make their view
    // known; the program's QtUi, nullptr with a scripted desktop.
    MainView(Tfrm_main& frm, Ui& ui, ViewRegistry* views = nullptr);

    QWidget* widget() override { return this; }
    void sync() override;

    RecipeGridView* grid() { return grid_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // A file dragged over the window: accepted when it is a local file.
    void dragEnterEvent(QDragEnterEvent* event) override;
    // A file dropped onto the window: opened as "Öffnen" does (main_edit_view.cpp).
    void dropEvent(QDropEvent* event) override;

private:
    struct Bar {
        QProgressBar* bar;
        QLabel* name;
        QLabel* value;
    };

    void buildMenu();
    void buildEditMenu(QMenu* menu);
    void syncEditMenu();
    void buildLanguageMenu(QMenu* menu);
    void syncLanguageMenu();
    void buildFields(QWidget* client);
    void buildBox(QWidget* client);
    void buildButtons(QWidget* client);
    void buildPanels(QWidget* client);
    // What the timers change: panels, tips, labels, timers.
    void syncMoving();
    void syncFields();
    void syncHistory();
    void syncTimers();

    Tfrm_main& frm_;
    Ui& ui_;
    ViewRegistry* views_;
    RecipeGridView* grid_ = nullptr;
    QLineEdit* mixname_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QLineEdit* datum_ = nullptr;
    QLineEdit* eier_ = nullptr;
    QLineEdit* kilo_ = nullptr;
    QCheckBox* roll_ = nullptr;
    std::array<Bar, kNutrientCount + 2> bars_{};  // share sum, nutrients, price
    QFrame* tips_ = nullptr;
    QLabel* tipsLabel_ = nullptr;
    PickerPanel* picker_ = nullptr;
    QStatusBar* status_ = nullptr;
    std::array<QLabel*, 3> statusPanels_{};
    QMenu* historyMenu_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* german_ = nullptr;
    QAction* english_ = nullptr;
    std::vector<MenuItem> shownHistory_;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    QTimer* timer3_ = nullptr;
    QTimer* recoveryTimer_ = nullptr;
    bool syncing_ = false;
};

}  // namespace tz
