/*
 * Puts the options logic on screen with Qt and keeps both sides in step. sync() copies the logic's
 * values into the widgets; edits go straight back, by signal connections for the text fields and
 * check boxes, and through delegate, model and OptionsGrid for the grid cells. By the time
 * closeEvent runs FormClose, the logic therefore already holds what is shown. The view refers to
 * the logic and the models refer to its grids, so the logic has to outlive the window.
 */
#include "windows/options_view.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

#include "platform/qt_ui.h"
#include "platform/qt_widgets.h"
#include "platform/text.h"
#include "windows/options.h"
#include "windows/picture_view.h"

namespace tz {

namespace {

constexpr int kOptionsRowHeight = 18;
constexpr int kColumnWidth = 130;
constexpr int kGridLine = 1;

}  // namespace

// The logic's cells as a two-column table; the headers are cells of their own,
// greyed like the window, as in a grid with one fixed row and column.
class OptionsGridModel : public QAbstractTableModel {
public:
    explicit OptionsGridModel(OptionsGrid& grid, QObject* parent)
        : QAbstractTableModel(parent), grid_(grid) {}

    // A valid parent is a cell, and cells have no children; Qt expects zero for it and the real
    // count for the root.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_.rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 2;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const bool fixed = !OptionsGrid::editable(index.column(), index.row());
        switch (role) {
            // Display and edit role give the same text, so an editor opens on what the cell shows.
            // A role not handled here gets an empty variant, which leaves the view its default
            // look.
            case Qt::DisplayRole:
            case Qt::EditRole:
            case Qt::AccessibleTextRole:
                return qs(grid_.cell(index.column(), index.row()));
            case Qt::BackgroundRole:
                return fixed ? QVariant(QApplication::palette().color(QPalette::Button))
                             : QVariant();
            default:
                return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // The view commits with EditRole; another role is refused. False tells the caller that
        // nothing changed, and the header check below also holds for callers that did not ask
        // flags() first.
        if (!index.isValid() || role != Qt::EditRole) return false;
        if (!OptionsGrid::editable(index.column(), index.row())) return false;
        grid_.setValue(index.row(), value.toString().toStdString());
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }

    // Header cells stay enabled so that their text is not drawn greyed out, but they cannot be
    // selected or opened for editing.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        if (!OptionsGrid::editable(index.column(), index.row())) return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }

    // OptionsGrid sends no signals, so after its cells change in the logic this empty reset is
    // what makes the view read them again.
    void reload() {
        beginResetModel();
        endResetModel();
    }

private:
    OptionsGrid& grid_;
};

namespace {

// Every keystroke reaches the cell at once, so closing by the title bar while
// typing keeps what was typed.
class LiveDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            unlimitLength(line);
            // createEditor is const, while commitData is a signal of the non-const delegate. It
            // must come from this very object, because the view listens to its own delegate and
            // answers by writing the editor's text through setData. textEdited fires for typing,
            // not for setText, so filling the editor triggers no commit.
            auto* self = const_cast<LiveDelegate*>(this);
            connect(line, &QLineEdit::textEdited, self,
                    [self, line] { emit self->commitData(line); });
        }
        return editor;
    }
};

// The title sits on the frame's top line, as on the classic desktop, and the
// children's positions count from the box's top left corner.
class ClassicGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int lineY = metrics.height() / 2;
        // drawRect with a one-pixel pen reaches one pixel past the rectangle's width. In a box 254
        // wide the frame covers x 0 to 252 and the light copy, shifted by one, 1 to 253, the last
        // column; without the 2 taken off, its right side would be clipped.
        const QRect frame(0, lineY, width() - 2, height() - lineY - 2);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(frame);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame.translated(1, 1));
        const QRect titleRect(8, 0, metrics.horizontalAdvance(title()), metrics.height());
        // Clears the frame lines behind the title, so it must come after both rectangles and
        // before the text.
        painter.fillRect(titleRect, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, title());
    }
};

QGroupBox* groupBox(QWidget* parent, const char* name, const char* title, QRect geometry) {
    auto* box = new ClassicGroupBox(QString::fromUtf8(title), parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

}  // namespace

OptionsView::OptionsView(Tfrm_options& frm, Ui& ui)
    : QWidget(nullptr, kFixedDialogFlags), ViewBase(ui), frm_(frm), ui_(ui) {
    initResources();
    setUpFixedWindow(this, "frm_options", 527, 383);

    auto* header = new QLabel(this);
    header->setObjectName("img_header");
    header->setGeometry(0, 0, 527, 130);
    header->setPixmap(svgPixmap(":/options_header.svg", QSize(527, 130), devicePixelRatioF()));

    auto* logo = new QLabel(this);
    logo->setObjectName("Image1");
    logo->setGeometry(396, 4, frm.Image1.width, frm.Image1.height);
    logo->setPixmap(svgPixmap(":/logo.svg", logo->size(), devicePixelRatioF()));
    logo->setVisible(frm.Image1.visible);

    version_ = makeLabel(this, "lbl_version", "", QPoint(132, 17));
    QFont bold = font();
    bold.setBold(true);
    version_->setFont(bold);
    QPalette white = version_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    version_->setPalette(white);

    db_ = makeLabel(this, "lbl_db", "", QPoint(132, 100));
    db_->setPalette(white);
    db_->hide();

    QGroupBox* dbBox = groupBox(this, "GroupBox1", tx(" Datenbank "), QRect(8, 130, 254, 66));
    makeLabel(dbBox, "Label1", tx("Standartdatenbank:"), QPoint(11, 13));
    edtDb_ = makeEdit(dbBox, "edt_db", QRect(11, 28, 206, 21));
    edtDb_->setEnabled(false);
    auto* open = new QToolButton(dbBox);
    open->setObjectName("btn_open");
    open->setGeometry(217, 27, 23, 22);
    open->setIcon(QIcon(":/open.svg"));
    open->setIconSize(QSize(16, 16));
    open->setToolTip(QString::fromUtf8(tx("Standartdatenbank wählen")));
    open->setAccessibleName(QString::fromUtf8(tx("Standartdatenbank wählen")));
    connect(open, &QToolButton::clicked, this, [this] { run([this] { frm_.btn_openClick(); }); });

    QGroupBox* rollBox =
        groupBox(this, "GroupBox4", tx(" Rollservice / Boiliefaktor "), QRect(268, 130, 250, 66));
    QLabel* rollLabel =
        makeLabel(rollBox, "Label2", tx("Preis Rollservice je kg:"), QPoint(11, 13));
    QLabel* faktorLabel = makeLabel(rollBox, "Label3", tx("Faktor Mix > Boilie:"), QPoint(135, 13));
    roll_ = makeEdit(rollBox, "edt_roll", QRect(11, 28, 118, 21));
    faktor_ = makeEdit(rollBox, "edt_faktor", QRect(135, 28, 106, 21));
    rollLabel->setBuddy(roll_);
    faktorLabel->setBuddy(faktor_);
    QLabel* hint = makeLabel(rollBox, "Label4", tx("1,3 bis 1,5"), QPoint(138, 49));
    QFont small = font();
    small.setPointSize(7);
    hint->setFont(small);
    hint->adjustSize();
    // textChanged also fires when sync() sets the text; that writes the same value back and
    // changes nothing.
    connect(roll_, &QLineEdit::textChanged, this,
            [this](const QString& t) { frm_.edt_roll.text = t.toStdString(); });
    connect(faktor_, &QLineEdit::textChanged, this,
            [this](const QString& t) { frm_.edt_faktor.text = t.toStdString(); });

    QGroupBox* tipsBox = groupBox(this, "GroupBox2", tx(" Hinweise "), QRect(8, 202, 254, 146));
    tips_ = new QCheckBox(tx("Hinweise anzeigen"), tipsBox);
    tips_->setObjectName("chk_tips");
    tips_->setGeometry(11, 15, 230, 17);
    connect(tips_, &QCheckBox::toggled, this, [this](bool on) { frm_.chk_tips.checked = on; });
    makeGrid(tipsBox, "HinweisGrid", frm_.HinweisGrid, hinweisModel_);

    QGroupBox* eiBox =
        groupBox(this, "GroupBox3", tx(" Nährwerte 1 Stk. Ei  "), QRect(268, 202, 250, 146));
    ei_ = new QCheckBox(tx("Bei der Berechnung einbeziehen"), eiBox);
    ei_->setObjectName("chk_ei");
    ei_->setGeometry(11, 15, 230, 17);
    connect(ei_, &QCheckBox::toggled, this, [this](bool on) { frm_.chk_ei.checked = on; });
    makeGrid(eiBox, "eigrid", frm_.eigrid, eiModel_);

    auto* close = new QPushButton(tx("Schließen"), this);
    close->setObjectName("Button1");
    close->setGeometry(8, 354, 511, 25);
    connect(close, &QPushButton::clicked, this,
            [this] { runReported(ui_, [this] { frm_.Button1Click(); }); });

    // Keyboard order follows the boxes from top left.
    setTabOrder(open, roll_);
    // setTabOrder puts the second widget right after the first, so each call starts where the last
    // one ended. The grids are looked up by object name, which must match the names given to
    // makeGrid.
    setTabOrder(roll_, faktor_);
    setTabOrder(faktor_, tips_);
    setTabOrder(tips_, findChild<QTableView*>("HinweisGrid"));
    setTabOrder(findChild<QTableView*>("HinweisGrid"), ei_);
    setTabOrder(ei_, findChild<QTableView*>("eigrid"));
    setTabOrder(findChild<QTableView*>("eigrid"), close);
    // Runs last, since it writes to the widgets and models made above.
    sync();
}

// Builds a grid view and hands its model back through the reference, because sync() needs it for
// reload(). Model and delegate have the view as parent and are deleted with it.
QTableView* OptionsView::makeGrid(QWidget* parent, const char* name, OptionsGrid& grid,
                                  OptionsGridModel*& model) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setGeometry(11, 34, 230, 98);
    model = new OptionsGridModel(grid, view);
    view->setModel(model);
    view->setItemDelegate(new LiveDelegate(view));
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    // A header's default minimum depends on font and style and could stand above the 19-pixel rows
    // wanted here. Qt draws the grid line inside the section, so 18 + 1 leaves 18 pixels for the
    // cell.
    view->horizontalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setMinimumSectionSize(1);
    view->horizontalHeader()->setDefaultSectionSize(kColumnWidth + kGridLine);
    view->verticalHeader()->setDefaultSectionSize(kOptionsRowHeight + kGridLine);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Tab leaves the grid for the next control instead of stepping from cell to cell, as the
    // window's tab order expects.
    view->setTabKeyNavigation(false);
    view->setCornerButtonEnabled(false);
    view->setCurrentIndex(model->index(1, 1));
    return view;
}

void OptionsView::sync() {
    setWindowTitle(qs(frm_.Caption));
    version_->setText(qs(frm_.lbl_version));
    version_->adjustSize();
    version_->setAutoFillBackground(!frm_.headerLabelsTransparent);
    db_->setText(qs(frm_.lbl_db));
    db_->adjustSize();
    db_->setAutoFillBackground(!frm_.headerLabelsTransparent);
    edtDb_->setText(qs(frm_.edt_db.text));
    // setText leaves the cursor at the end; back at 0, a long name shows its beginning.
    edtDb_->setCursorPosition(0);
    tips_->setChecked(frm_.chk_tips.checked);
    ei_->setChecked(frm_.chk_ei.checked);
    // While the user types, the logic already holds this text. Setting it again would throw the
    // cursor to the end and lose the selection and undo history, so equal text is left alone.
    if (roll_->text() != qs(frm_.edt_roll.text)) roll_->setText(qs(frm_.edt_roll.text));
    if (faktor_->text() != qs(frm_.edt_faktor.text)) faktor_->setText(qs(frm_.edt_faktor.text));
    hinweisModel_->reload();
    eiModel_->reload();
}

// The title bar and Escape both arrive here, so storing has one place.
void OptionsView::closeEvent(QCloseEvent* event) {
    runClosing([this] { frm_.FormClose(); });
    event->accept();
}

// An open cell editor gets Escape first through its delegate and ends just that edit; the key
// reaches the window when no child takes it.
void OptionsView::keyPressEvent(QKeyEvent* event) {
    // No cancel here: Escape closes like "Schließen", storing what is shown.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tz
