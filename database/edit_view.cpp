/*
 * Builds the editor window and ties its widgets to the form logic in Tfrm_db. User actions become
 * calls to frm_ handlers, passed through run(), while typed field text is written straight into
 * the form's control state. sync() goes the other way and copies captions, rows, selection, texts
 * and button states from frm_ into the widgets. syncing_ stops the list, combo and memo signals
 * raised by that copying from being taken for user input, and applyingFocus_ does the same for
 * focus moves. Object names matter: setTabOrder() and applyFocus() look widgets up by them.
 */
#include "database/edit_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSvgRenderer>
#include <QTableView>
#include <QTimer>

#include <array>

#include "database/edit.h"
#include "platform/qt_ui.h"
#include "platform/qt_widgets.h"
#include "platform/text.h"

namespace tz {
namespace {

constexpr int kEditorWidth = 800;
constexpr int kEditorHeight = 600;

// Input of each record field: control name and place in the input area; its
// label is the record field's input label.
struct InputPlace {
    const char* name;
    int left, top, width;
};
// buildInputs() indexes this table by record field number, so the entries must stand in field
// order. A missing entry would still compile and leave a null name at the end.
const std::array<InputPlace, IngredientRecord::kFieldCount> kInputs{{
    {"edt_id", 8, 36, 36},
    {"ComboBox1", 50, 36, 128},
    {"edt_beschreibung", 184, 36, 184},
    {"edt_lieferant", 374, 36, 142},
    {"edt_preis", 8, 78, 68},
    {"edt_einsetzbar", 81, 78, 68},
    {"edt_protein", 154, 78, 68},
    {"edt_fett", 227, 78, 68},
    {"edt_khd", 300, 78, 68},
    {"edt_schuett", 373, 78, 68},
    {"edt_h2o", 446, 78, 68},
}};
constexpr int kInputHeight = 21;
// An input at top 36 gets its label at 22, one at 78 gets it at 64.
constexpr int kLabelGap = 14;  // label top above its input

// Runs tx() on the text itself, so callers pass the txMark() string and not an already converted
// one.
QPushButton* button(QWidget* parent, const char* name, const char* text, QRect geometry) {
    QPushButton* b = makeButton(parent, name, QString::fromUtf8(tx(text)), geometry);
    b->setAutoDefault(false);
    return b;
}

// A group box's title with the blank either side that the boxes have.
QString boxTitle(const char* text) { return " " + QString::fromUtf8(tx(text)) + " "; }

// The type test has to come first, since an event filter sees events of every kind and the cast
// holds for key events only. Both the main Return key and the keypad Enter count.
bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Focus moved inside the window, not by another window coming to the front.
bool ownFocusChange(QEvent* event) {
    // The cast is valid for FocusIn and FocusOut only; eventFilter() tests the type before it
    // calls this. Popup changes are left out too, so opening a menu does not count as leaving a
    // control.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

// ---- window --------------------------------------------------------------------

EditView::EditView(Tfrm_db& frm, Ui& ui)
    : QWidget(nullptr, kFixedDialogFlags), ViewBase(ui), frm_(frm), ui_(ui) {
    // Comes before buildHeader(), which reads its picture from a ":/" resource path.
    initResources();
    setUpFixedWindow(this, "frm_db", kEditorWidth, kEditorHeight);
    paintWhite(this);

    buildHeader();
    buildList();
    buildInputs();
    buildGroupsAndButtons();
    // Needs all the widgets in place, because it finds them by object name. sync() comes last, as
    // it uses the labels, list, inputs, memo and buttons without checking that they were built.
    setTabOrder();
    sync();
}

void EditView::buildHeader() {
    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    image->setGeometry(0, 0, kEditorWidth, 133);
    QPixmap picture(kEditorWidth, 133);
    // A new pixmap has undefined content, so it is filled before the picture is drawn over it.
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QSvgRenderer renderer(QStringLiteral(":/db_header.svg"));
        QPainter painter(&picture);
        renderer.render(&painter);
    }
    image->setPixmap(picture);

    // The size is adjusted after the font and style are set, because it depends on them.
    const auto white = [](QLabel* l, int pointSize) {
        QFont f("Tahoma", pointSize);
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet("QLabel { color: white; background: transparent; }");
        l->adjustSize();
    };
    white(makeLabel(this, "Label1",
                    QString::fromUtf8(tx("Tandorix - Datenbank v1.0 (xml - Dokument)")),
                    QPoint(20, 22)),
          16);
    // Both labels start empty; sync() fills in the text and adjusts the size each time.
    anzahl_ = makeLabel(this, "lbl_anzahl", {}, QPoint(22, 88));
    datum_ = makeLabel(this, "lbl_datum", {}, QPoint(22, 106));
    white(anzahl_, 8);
    white(datum_, 8);
}

void EditView::buildList() {
    auto* group =
        makeGroupBox(this, "GroupBox1", boxTitle(txMark("Datenliste")), QRect(4, 137, 792, 303));

    list_ = new QTableView(group);
    list_->setObjectName("ListView1");
    list_->setAccessibleName(QString::fromUtf8(tx("Datenliste")));
    list_->setGeometry(6, 16, 780, 281);
    model_ = new EditorListModel(frm_.list(), list_);
    // The model must be set before the selection signal is connected below, because setModel()
    // gives the table a new selection model.
    list_->setModel(model_);
    setUpIngredientTable(list_);
    // Tab leaves the table for the next control instead of walking through its cells.
    list_->setTabKeyNavigation(false);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = list_->horizontalHeader();
    header->setFixedHeight(19);

    connect(header, &QHeaderView::sectionClicked, this,
            [this](int column) { run([this, column] { frm_.ListView1ColumnClick(column); }); });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // syncSelection() changes the selection as well; without this test the form would be told
        // of its own change as if the user had made it.
        if (syncing_) return;
        const QModelIndexList rows = list_->selectionModel()->selectedRows();
        if (rows.isEmpty())
            run([this] { frm_.ListView1Deselect(); });
        else
            run([this, row = rows.first().row()] { frm_.ListView1SelectItem(row); });
    });
    // Key events arrive at the table itself but mouse events at its viewport, so the filter is
    // needed on both.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);

    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu1");
    QAction* deleteRow = popup_->addAction(QString::fromUtf8(tx("Zeile löschen")));
    deleteRow->setObjectName("Lschen1");
    QAction* deleteAll = popup_->addAction(QString::fromUtf8(tx("Alles löschen")));
    deleteAll->setObjectName("Alleslschen1");
    connect(deleteRow, &QAction::triggered, this, [this] { run([this] { frm_.Lschen1Click(); }); });
    connect(deleteAll, &QAction::triggered, this,
            [this] { run([this] { frm_.Alleslschen1Click(); }); });
    popup_->addSeparator();
    QAction* exportCsv = popup_->addAction(QString::fromUtf8(tx("Export CSV…")));
    exportCsv->setObjectName("ExportCSV1");
    QAction* importCsv = popup_->addAction(QString::fromUtf8(tx("Import CSV…")));
    importCsv->setObjectName("ImportCSV1");
    connect(exportCsv, &QAction::triggered, this,
            [this] { run([this] { frm_.ExportCSV1Click(); }); });
    connect(importCsv, &QAction::triggered, this,
            [this] { run([this] { frm_.ImportCSV1Click(); }); });
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in viewport coordinates, hence the mapping through the viewport and not
    // through the table.
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(list_->viewport()->mapToGlobal(at)); });
}

void EditView::buildInputs() {
    auto* group =
        makeGroupBox(this, "GroupBox2", boxTitle(txMark("Dateneingabe")), QRect(4, 444, 524, 152));

    // The place of the Gruppe field stays null because that field uses the combo box; code that
    // walks inputs_ has to skip it.
    inputs_.assign(IngredientRecord::kFieldCount, nullptr);
    for (int f = 0; f < IngredientRecord::kFieldCount; ++f) {
        const InputPlace& place = kInputs[static_cast<std::size_t>(f)];
        const QString caption =
            QString::fromUtf8(tx(IngredientRecord::kInputLabels[static_cast<std::size_t>(f)]));
        // Label1 is the title in the header, so field 0 gets Label2, field 1 Label3 and so on.
        makeLabel(group, ("Label" + std::to_string(f + 2)).c_str(), caption,
                  QPoint(place.left, place.top - kLabelGap));
        const QRect geometry(place.left, place.top, place.width, kInputHeight);
        QWidget* input = nullptr;
        if (f == IngredientRecord::Gruppe) {
            combo_ = new QComboBox(group);
            combo_->setEditable(true);
            // Enter must not add typed text to the choices; they come from ComboBox1Items() alone.
            combo_->setInsertPolicy(QComboBox::NoInsert);
            combo_->setMaxVisibleItems(14);
            unlimitLength(combo_);
            input = combo_;
            connect(combo_, &QComboBox::editTextChanged, this, [this](const QString& text) {
                // While sync() rebuilds the choices, clear() empties the edit text and raises this
                // signal. Without the test that would wipe the form's text before sync() reads it
                // to restore the field.
                if (!syncing_) frm_.ComboBox1().text = text.toStdString();
            });
            // Raised by a user's choice only, not by changes from code, so it needs no syncing_
            // test. The text is stored first so that ComboBox1Click() finds the chosen value.
            connect(combo_, &QComboBox::activated, this, [this](int index) {
                frm_.ComboBox1().text = combo_->itemText(index).toStdString();
                run([this] { frm_.ComboBox1Click(); });
            });
            combo_->lineEdit()->installEventFilter(this);
            keyHandlers_[combo_->lineEdit()] = [this](char& k) { frm_.ComboBox1KeyPress(k); };
        } else {
            auto* edit = unlimitLength(new QLineEdit(group));
            inputs_[static_cast<std::size_t>(f)] = edit;
            input = edit;
            // textEdited is raised by typing and not by setText(), so updates from sync() do not
            // come back here.
            connect(edit, &QLineEdit::textEdited, this,
                    [this, f](const QString& text) { frm_.input(f).text = text.toStdString(); });
            edit->installEventFilter(this);
        }
        input->setObjectName(place.name);
        input->setGeometry(geometry);
        input->setAccessibleName(caption);
    }
    inputs_[IngredientRecord::Id]->setEnabled(false);  // ids are never typed

    using F = IngredientRecord::Field;
    // Must not be asked for Gruppe: its place is null, and the handler would be stored under a
    // null key.
    const auto at = [this](F f) -> QObject* { return inputs_[static_cast<std::size_t>(f)]; };
    clickHandlers_[at(F::Beschreibung)] = [this] { frm_.edt_beschreibungClick(); };
    clickHandlers_[at(F::Lieferant)] = [this] { frm_.edt_lieferantClick(); };
    clickHandlers_[at(F::Preis)] = [this] { frm_.edt_preisClick(); };
    clickHandlers_[at(F::Einsetzbar)] = [this] { frm_.edt_einsetzbarClick(); };
    clickHandlers_[at(F::Protein)] = [this] { frm_.edt_proteinClick(); };
    clickHandlers_[at(F::Fett)] = [this] { frm_.edt_fettClick(); };
    // Kohlenhydr shares the click handler of Fett. It shares the key handler below as well, but
    // passes its own control name there.
    clickHandlers_[at(F::Kohlenhydr)] = [this] { frm_.edt_fettClick(); };
    clickHandlers_[at(F::Schuettgewicht)] = [this] { frm_.edt_schuettClick(); };
    clickHandlers_[at(F::H2o)] = [this] { frm_.edt_h2oClick(); };
    keyHandlers_[at(F::Beschreibung)] = [this](char& k) { frm_.edt_beschreibungKeyPress(k); };
    keyHandlers_[at(F::Lieferant)] = [this](char& k) { frm_.edt_lieferantKeyPress(k); };
    keyHandlers_[at(F::Preis)] = [this](char& k) { frm_.edt_preisKeyPress(k); };
    keyHandlers_[at(F::Einsetzbar)] = [this](char& k) { frm_.edt_einsetzbarKeyPress(k); };
    keyHandlers_[at(F::Protein)] = [this](char& k) { frm_.edt_proteinKeyPress(k); };
    keyHandlers_[at(F::Fett)] = [this](char& k) { frm_.edt_fettKeyPress(k); };
    keyHandlers_[at(F::Kohlenhydr)] = [this](char& k) { frm_.edt_fettKeyPress(k, "edt_khd"); };
    keyHandlers_[at(F::Schuettgewicht)] = [this](char& k) { frm_.edt_schuettKeyPress(k); };
    keyHandlers_[at(F::H2o)] = [this](char& k) { frm_.edt_h2oKeyPress(k); };

    neu_ = button(group, "btn_neu", txMark("Neu"), QRect(236, 117, 90, 25));
    uebernehmen_ = button(group, "btn_uebernehmen", txMark("Übernehmen"), QRect(330, 117, 90, 25));
    del_ = button(group, "btn_del", txMark("Löschen"), QRect(424, 117, 90, 25));
    connect(neu_, &QPushButton::clicked, this, [this] { run([this] { frm_.btn_neuClick(); }); });
    connect(uebernehmen_, &QPushButton::clicked, this,
            [this] { run([this] { frm_.btn_uebernehmenClick(); }); });
    connect(del_, &QPushButton::clicked, this, [this] { run([this] { frm_.btn_delClick(); }); });
    // The filter makes Enter press these buttons and, for del_, reports focus entering and
    // leaving.
    for (QPushButton* b : {neu_, uebernehmen_, del_}) b->installEventFilter(this);
}

void EditView::buildGroupsAndButtons() {
    auto* group =
        makeGroupBox(this, "GroupBox3", boxTitle(txMark("Gruppen")), QRect(532, 444, 162, 152));
    memo_ = new QPlainTextEdit(group);
    memo_->setObjectName("Memo1");
    memo_->setAccessibleName(QString::fromUtf8(tx("Gruppen")));
    memo_->setGeometry(6, 20, 150, 126);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next control instead of putting a tab character into the group list.
    memo_->setTabChangesFocus(true);
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
        if (syncing_) return;
        const std::vector<std::string> lines = memoLines(memo_->toPlainText().toStdString());
        // Compares the parsed lines, not the raw text, so an edit that leaves the groups the same
        // does not reach the form.
        if (lines == frm_.database().groups) return;
        run([this, lines] { frm_.Memo1Change(lines); });
    });
    // Mouse events go to the viewport of the memo, so both the filter and the click handler are
    // tied to it.
    memo_->viewport()->installEventFilter(this);
    clickHandlers_[memo_->viewport()] = [this] { frm_.Memo1Click(); };

    struct Side {
        const char* name;
        const char* text;
        int top;
        // A member function pointer lets one loop connect all four buttons to their different form
        // handlers.
        void (Tfrm_db::*handler)();
    };
    const Side sides[] = {{"Button4", txMark("Speichern"), 452, &Tfrm_db::Button4Click},
                          {"Button5", txMark("Laden"), 481, &Tfrm_db::Button5Click},
                          {"Button6", txMark("Import"), 510, &Tfrm_db::Button6Click},
                          {"Button7", txMark("Beenden"), 567, &Tfrm_db::Button7Click}};
    for (const Side& s : sides) {
        QPushButton* b = button(this, s.name, s.text, QRect(702, s.top, 94, 25));
        b->installEventFilter(this);
        // The handler is copied into the lambda because the table is a local that is gone when the
        // button is clicked.
        connect(b, &QPushButton::clicked, this,
                [this, handler = s.handler] { run([this, handler] { (frm_.*handler)(); }); });
    }
}

// Chains the widgets pair by pair. edt_id is left out because it is disabled. This method hides
// the static one of QWidget, so that call has to be qualified.
void EditView::setTabOrder() {
    const char* const order[] = {
        "ListView1",      "Button4",     "Button5",          "Button6",       "Button7",
        "Memo1",          "ComboBox1",   "edt_beschreibung", "edt_lieferant", "edt_preis",
        "edt_einsetzbar", "edt_protein", "edt_fett",         "edt_khd",       "edt_schuett",
        "edt_h2o",        "btn_neu",     "btn_uebernehmen",  "btn_del"};
    QWidget* previous = nullptr;
    for (const char* name : order) {
        auto* w = findChild<QWidget*>(name);
        if (previous != nullptr && w != nullptr) QWidget::setTabOrder(previous, w);
        // A name that is not found leaves previous as it was, so the chain closes over the gap
        // instead of breaking.
        if (w != nullptr) previous = w;
    }
}

// Brings every widget in line with the form. The order counts: the model is refreshed before rows
// are selected or scrolled to, and the choices are rebuilt before the combo text is set.
void EditView::sync() {
    syncing_ = true;
    setWindowTitle(qs(frm_.Caption));
    anzahl_->setText(qs(frm_.lbl_anzahl()));
    anzahl_->adjustSize();
    datum_->setText(qs(frm_.lbl_datum()));
    datum_->adjustSize();

    model_->refresh();
    syncSelection();
    // The row is checked against the refreshed model; a negative one means there is nothing to
    // scroll to.
    if (const int row = frm_.takeScrollRequest(); row >= 0 && row < model_->rowCount()) {
        list_->scrollTo(model_->index(row, 0));
    }

    for (int f = 0; f < IngredientRecord::kFieldCount; ++f) {
        QLineEdit* edit = inputs_[static_cast<std::size_t>(f)];
        if (edit == nullptr) continue;
        const QString text = qs(frm_.input(f).text);
        // Setting equal text again would still move the cursor to the end, which would disturb
        // someone typing in the middle of a field.
        if (edit->text() != text) edit->setText(text);
    }
    // Rebuilt only when the choices differ from those last shown. Clearing and then adding the
    // first item both change the edit text, so the form's text is put back afterwards.
    if (frm_.ComboBox1Items() != shownChoices_) {
        combo_->clear();
        for (const std::string& choice : frm_.ComboBox1Items()) combo_->addItem(qs(choice));
        shownChoices_ = frm_.ComboBox1Items();
    }
    const QString group = qs(frm_.ComboBox1().text);
    if (combo_->currentText() != group) combo_->setEditText(group);
    // Text that parses to the stored groups is left alone, which keeps the cursor in place while
    // the user types.
    if (memoLines(memo_->toPlainText().toStdString()) != frm_.database().groups)
        memo_->setPlainText(qs(memoText(frm_.database().groups)));

    uebernehmen_->setEnabled(frm_.btn_uebernehmenEnabled());
    del_->setEnabled(frm_.btn_delEnabled());
    syncing_ = false;
    // Focus comes after the buttons are enabled, because a disabled widget does not accept it.
    applyFocus();
}

// Makes the table show the form's selected row and touches nothing if it already does. With row 3
// wanted and row 5 shown, row 5 is cleared and the whole of row 3 selected; whole rows matter
// because selectedRows() reports no others.
void EditView::syncSelection() {
    QItemSelectionModel* selection = list_->selectionModel();
    const int row = frm_.selectedRow();
    const QModelIndexList shown = selection->selectedRows();
    if (row >= 0 && row < model_->rowCount()) {
        if (shown.size() != 1 || shown.first().row() != row)
            selection->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
    } else if (!shown.isEmpty()) {
        // Takes away the selection but leaves the table's current cell, so the arrow keys go on
        // from there.
        selection->clearSelection();
    }
}

void EditView::applyFocus() {
    const std::string name = frm_.takeFocusRequest();
    if (name.empty()) return;
    auto* target = findChild<QWidget*>(QString::fromStdString(name));
    // An unknown name is ignored, and so is a request made before the window is visible, as during
    // the sync() in the constructor.
    if (target == nullptr || !isVisible()) return;
    // The logic has already run what the focus change means for "Löschen".
    applyingFocus_ = true;
    // In an active window the focus events reach eventFilter() during this very call, so the flag
    // has to be set around it.
    target->setFocus(Qt::OtherFocusReason);
    applyingFocus_ = false;
}

// Turns raw events of the watched widgets into form calls. Returning true keeps the event from the
// widget; events that are only observed, such as clicks and focus changes, go on to it as usual.
bool EditView::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (isEnter(event)) {
        if (const auto key = keyHandlers_.find(watched); key != keyHandlers_.end()) {
            // The key handler gets the character by reference and sets it to 0 to swallow the key.
            // If it stays a carriage return, the event goes on to the widget.
            char pressed = '\r';
            bool consumed = false;
            // The lambda captures locals by reference and consumed is read right after, so this
            // relies on run() calling it before it returns.
            run([&] {
                key->second(pressed);
                consumed = pressed == 0;
            });
            if (consumed) return true;
        } else if (auto* b = qobject_cast<QPushButton*>(watched)) {
            // A focused button answers Enter as it answers the space bar.
            b->animateClick();
            return true;
        }
    }
    // Acts on release of the left button, before the widget itself handles that release.
    if (type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (const auto click = clickHandlers_.find(watched); click != clickHandlers_.end()) {
            run(click->second);
        } else if (watched == list_->viewport()) {
            // Clicking the row that is already selected changes no selection, so the click is
            // reported separately from selectionChanged.
            run([this] { frm_.ListView1Click(); });
        }
    }
    if (watched == list_ && type == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        run([this] { frm_.ListView1KeyDown(kVkDelete); });
        return true;
    }
    // Compared with what the form already believes, so entering is reported only when it is not
    // yet marked as focused, and leaving only when it is. Moves made by applyFocus() are skipped.
    if (watched == del_ && !applyingFocus_ &&
        (type == QEvent::FocusIn || type == QEvent::FocusOut) && ownFocusChange(event)) {
        if (type == QEvent::FocusIn && !frm_.btn_delFocused())
            run([this] { frm_.btn_delEnter(); });
        else if (type == QEvent::FocusOut && frm_.btn_delFocused())
            run([this] { frm_.btn_delExit(); });
    }
    return QWidget::eventFilter(watched, event);
}

void EditView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, for example on restoring a minimised window,
    // and must not start the load again.
    if (event->spontaneous()) return;
    // The load runs once the window is on screen, so its progress shows over it.
    QTimer::singleShot(0, this, [this] {
        run([this] { frm_.FormShow(); });
        list_->setFocus(Qt::OtherFocusReason);
    });
}

void EditView::closeEvent(QCloseEvent* event) {
    // The prompt may save; the window closes whatever the answer.
    run([this] { frm_.FormClose(); });
    event->accept();
}

}  // namespace tz
