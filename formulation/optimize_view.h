#pragma once
// The window "Mix optimieren" on screen: targets and profiles at the top left,
// the result beside them, the candidates below, the buttons at the bottom.
#include <QWidget>

#include <memory>

#include "platform/qt_view.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tz {

class RecipeHost;
class Tfrm_optimize;
class TextTableModel;
class Ui;

class OptimizeView : public QWidget, public ViewBase {
public:
    OptimizeView(RecipeHost& main, Ui& ui, QWidget* parent);
    ~OptimizeView() override;

    QWidget* widget() override { return this; }
    void sync() override;
    Tfrm_optimize& logic() { return *frm_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Gives each row of grd_warum the height its wrapped texts need.
    void fitWhyRows();

    std::unique_ptr<Tfrm_optimize> frm_;
    Ui& ui_;
    TextTableModel* targets_ = nullptr;
    TextTableModel* candidates_ = nullptr;
    TextTableModel* result_ = nullptr;
    TextTableModel* why_ = nullptr;
    QComboBox* source_ = nullptr;
    QComboBox* profile_ = nullptr;
    QLabel* status_ = nullptr;
    QLineEdit* timeLimit_ = nullptr;
    QLabel* nutrients_ = nullptr;
    QLabel* sentence_ = nullptr;
    QPlainTextEdit* problems_ = nullptr;
    QPushButton* optimize_ = nullptr;
    QPushButton* apply_ = nullptr;
    QTableView* candidateTable_ = nullptr;
    QTableView* targetTable_ = nullptr;
    QTableView* whyTable_ = nullptr;
    bool syncing_ = false;
};

// Menu "Extras" → "Mix optimieren…": the window, created on first use beside
// the main window, shown modally on the current recipe. Its view is made known
// to views, where the desktop needs it (a scripted desktop does not: nullptr).
OptimizeView& showOptimizeWindow(QWidget* mainWindow, RecipeHost& main, Ui& ui,
                                 ViewRegistry* views);

}  // namespace tz
