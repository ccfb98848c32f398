#pragma once
// The recipe grid on screen: a table model over a RecipeGrid and a table view
// that forwards selection, editing, Enter and row dragging to the handlers the
// window binds.
#include <QAbstractTableModel>
#include <QPoint>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <string>

class QLabel;

namespace tz {

class RecipeGrid;
class RecipeWarnings;
struct RecipeGridCursor;
class Ui;

// What the grid on screen shows and whom it tells: the recipe, its warnings and
// current cell, and the window's grid handlers (they may throw AppError).
struct RecipeGridBinding {
    const RecipeGrid* grid = nullptr;
    const RecipeWarnings* warnings = nullptr;
    const RecipeGridCursor* cursor = nullptr;
    std::function<void(int col, int row, const std::string& text)> setEditText;
    // False refuses the cell.
    std::function<bool(int col, int row)> selectCell;
    std::function<void(char key)> keyPress;
    // The row under the pointer, -1 outside the cells.
    std::function<void(int row)> mouseDown;
    std::function<bool(int row)> dragOver;
    std::function<void(int row)> dragDrop;
};

class RecipeGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RecipeGridModel(RecipeGridBinding binding, Ui& ui, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Every change of the cell editor's text, keystroke by keystroke.
    void editText(const QModelIndex& index, const QString& text);

    // Shows the grid again. Rows are inserted or removed as the grid's row count
    // moved, so an open cell editor survives; reset rebuilds everything.
    void refresh();
    void reset();

    // The main window shows the totals and hints the handler produced.
    std::function<void()> changed;
    // True while a handler runs (it may show a message box).
    bool busy() const { return busy_ > 0; }

private:
    int gridRows() const;
    RecipeGridBinding binding_;
    Ui& ui_;
    int shownRows_ = 0;
    int busy_ = 0;
};

class RecipeGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    RecipeGridDelegate(RecipeGridModel& model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

signals:
    // Enter typed in the open editor.
    void enterInEditor(QWidget* editor);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    RecipeGridModel& model_;
};

class RecipeGridView : public QTableView {
    Q_OBJECT
public:
    RecipeGridView(RecipeGridBinding binding, Ui& ui, QWidget* parent = nullptr);

    RecipeGridModel* gridModel() { return model_; }
    // Makes the logic's current cell the view's current cell.
    void showCurrentCell();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Asks the selection rule; false refuses the cell.
    bool askSelect(const QModelIndex& index);
    void enter(bool wasEditing);
    int gridRowAt(const QPoint& pos) const;
    void afterHandler();

    RecipeGridBinding binding_;
    Ui& ui_;
    RecipeGridModel* model_;
    RecipeGridDelegate* delegate_;
    QLabel* corner_;
    bool shownOnce_ = false;
    bool dragPending_ = false;
    bool dragging_ = false;
    QPoint pressPos_;
};

}  // namespace tz
