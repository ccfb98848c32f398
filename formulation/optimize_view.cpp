/*
 * Builds the optimiser window from Qt widgets at fixed positions and ties them to a Tfrm_optimize,
 * which holds the state and does the work. The table models read and write its fields directly
 * through lambdas, while the texts of the two combo boxes are copied into it just before the
 * handler that needs them is called. Button clicks and box choices go through run, and sync
 * carries the state back to the widgets, with syncing_ set so that refilling the boxes does not
 * count as a choice. showOptimizeWindow creates the window once per main window and refreshes it
 * on each call.
 */
#include "formulation/optimize_view.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <algorithm>

#include "formulation/optimize.h"
#include "platform/qt_text_table.h"
#include "platform/qt_ui.h"
#include "platform/qt_widgets.h"
#include "platform/text.h"

namespace tz {

namespace {

QTableView* table(QWidget* parent, const char* name, TextTableModel* model, QRect geometry) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    // setModel does not take ownership: the model has to live as long as the view showing it.
    view->setModel(model);
    view->setGeometry(geometry);
    view->verticalHeader()->setDefaultSectionSize(18);
    // The last column takes whatever width is left, so callers set widths only for the columns
    // before it.
    view->horizontalHeader()->setStretchLastSection(true);
    // Editing may start by any means here; whether a cell accepts it is up to the flags its model
    // reports.
    view->setEditTriggers(QAbstractItemView::AllEditTriggers);
    return view;
}

// Texts from the catalogue (UTF-8) as the widgets take them.
QString catalogueText(const char* text) { return QString::fromUtf8(text); }

QStringList catalogueTexts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts) list << catalogueText(t);
    return list;
}

// A text that wraps within its box (results, explanations).
QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// A one-line caption beside its control: a longer translation shows as a misfit
// rather than being cut.
QLabel* oneLineLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    QLabel* l = label(parent, name, text, geometry);
    l->setWordWrap(false);
    return l;
}

// The lines a text takes when wrapped at its blanks into width, a word wider
// than the line on a line of its own.
int wrappedLines(const QFontMetrics& metrics, const QString& text, int width) {
    int lines = 1, used = 0;
    const int blank = metrics.horizontalAdvance(' ');
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        const int w = metrics.horizontalAdvance(word);
        // The test for used > 0 keeps a word that is wider than the whole line from leaving an
        // empty line before it.
        if (used > 0 && used + blank + w > width) {
            ++lines;
            used = w;
        } else {
            used += (used > 0 ? blank : 0) + w;
        }
    }
    return lines;
}

// The height a row needs for its wrapped texts: the view's own measure at
// times leaves out a line, which then ends in "…". The style draws the text a
// few pixels narrower than its column; the margin here errs on the safe side.
int wrappedRowHeight(const QTableView& table, int row) {
    const QFontMetrics metrics = table.fontMetrics();
    const int margin =
        table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    const QScrollBar* scrollBar = table.verticalScrollBar();
    // Worked out from the table's outer width, because the viewport itself may still have its size
    // from before the row titles were laid out. isHidden is asked of the row titles since
    // isVisible is also false as long as the window has not been shown.
    const int viewportWidth =
        table.width() - 2 * table.frameWidth() -
        (table.verticalHeader()->isHidden() ? 0 : table.verticalHeader()->sizeHint().width()) -
        (scrollBar->isVisible() ? scrollBar->width() : 0);
    int lines = 1;
    for (int c = 0; c < table.model()->columnCount(); ++c) {
        const QString text = table.model()->index(row, c).data().toString();
        // A stretched last column ends where the viewport will, once the row
        // titles have taken their width; the header catches up only later.
        const int column = std::min(table.columnWidth(c),
                                    viewportWidth - table.horizontalHeader()->sectionPosition(c));
        // For a column of 170 with a margin of 3 and the grid shown, 170 - 12 - 1 = 157 pixels
        // count as usable for text.
        const int width = column - 4 * margin - (table.showGrid() ? 1 : 0);
        // The cell with the most lines decides the height of the whole row.
        lines = std::max(lines, wrappedLines(metrics, text, width));
    }
    // The 6 pixels are room above and below the text: three lines at a spacing of 15 give 51.
    return lines * metrics.lineSpacing() + 6;
}

}  // namespace

// Qt::Window makes this a window of its own although it has a parent; the parent still owns and
// deletes it.
OptimizeView::OptimizeView(RecipeHost& main, Ui& ui, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ViewBase(ui),
      frm_(std::make_unique<Tfrm_optimize>(ui, main)),
      ui_(ui) {
    // The model lambdas capture w by reference, which binds them to the object in frm_ and not to
    // this local name. They remain valid after the constructor, as long as frm_ is never given
    // another object.
    Tfrm_optimize& w = *frm_;
    // showOptimizeWindow finds the existing window by this name; a change here must be made there
    // too, or each call would create another window.
    setObjectName("frm_optimize");
    setWindowTitle(qs(w.Caption));
    // All geometries below are absolute, so the window must not be resized.
    setFixedSize(1000, 640);
    centreWhenShown(this);

    oneLineLabel(this, "lbl_ziele", catalogueText(tx("Ziele (leer = ohne Grenze)")),
                 {8, 8, 300, 18});
    QStringList names;
    for (const char* n : kNutrientNames) names << catalogueText(tx(n));
    targets_ = new TextTableModel(
        catalogueTexts({tx("min %"), tx("max %")}), [] { return kNutrients; },
        [&w](int r, int c) { return c == 0 ? w.grd_ziele.min[r] : w.grd_ziele.max[r]; }, this,
        [&w](int r, int c, const std::string& v) {
            (c == 0 ? w.grd_ziele.min : w.grd_ziele.max)[r] = v;
        },
        0, names);
    targetTable_ = table(this, "grd_ziele", targets_, {8, 28, 300, 98});
    // Without scroll bars the 98 pixels have to hold the title line and every nutrient row of 18
    // pixels; a further nutrient needs a taller table.
    targetTable_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    targetTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    targetTable_->verticalHeader()->setFixedWidth(110);
    targetTable_->setColumnWidth(0, 90);

    oneLineLabel(this, "lbl_profil", catalogueText(tx("Profil:")), {8, 134, 50, 22});
    profile_ = new QComboBox(this);
    profile_->setObjectName("cmb_profil");
    // Editable so that a new name can be typed for saving; the list alone offers only profiles
    // that exist.
    profile_->setEditable(true);
    profile_->setGeometry(60, 132, 248, 24);
    auto* save = makeButton(this, "btn_profil_speichern", catalogueText(tx("Profil speichern")),
                            {8, 162, 148, 26});
    auto* remove = makeButton(this, "btn_profil_loeschen", catalogueText(tx("Profil löschen")),
                              {160, 162, 148, 26});

    oneLineLabel(this, "lbl_quelle", catalogueText(tx("Zutaten:")), {8, 200, 60, 22});
    source_ = new QComboBox(this);
    source_->setObjectName("cmb_quelle");
    source_->setGeometry(70, 198, 238, 24);

    candidates_ = new TextTableModel(
        catalogueTexts({tx("Zutat"), tx("€/kg"), tx("Höchst %"), tx("Mindest %"), tx("Fest %")}),
        [&w] { return static_cast<int>(w.candidates.size()); },
        [&w](int r, int c) {
            // Looked up at each read, since a change of source refills the vector and a kept
            // reference would dangle.
            const Candidate& k = w.candidates[static_cast<std::size_t>(r)];
            switch (c) {
                case 0:
                    return k.name();
                case 1:
                    return k.price;
                case 2:
                    return k.upper;
                case 3:
                    return k.minimum;
                default:
                    return k.fixed;
            }
        },
        this,
        [&w](int r, int c, const std::string& v) {
            // Only columns 2, 3 and 4 have a field to write to. A write to name or price would end
            // up in fixed, so those two columns must stay read-only.
            Candidate& k = w.candidates[static_cast<std::size_t>(r)];
            (c == 2 ? k.upper : c == 3 ? k.minimum : k.fixed) = v;
        },
        2);
    candidateTable_ = table(this, "grd_zutaten", candidates_, {8, 228, 470, 364});
    candidateTable_->setColumnWidth(0, 180);
    // The narrow columns widen where their title needs more room.
    const QHeaderView* header = candidateTable_->horizontalHeader();
    const int margin =
        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    // With a header margin of 4 the allowance is 12: a title 80 pixels wide makes its column 92,
    // while one of 40 would need 52 and gets the minimum of 66.
    for (int c = 1; c < 5; ++c) {
        const QString title =
            candidates_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        candidateTable_->setColumnWidth(
            c, std::max(66, header->fontMetrics().horizontalAdvance(title) + margin));
    }

    status_ = label(this, "lbl_status", "", {320, 8, 672, 36});
    // A copy of the label's own font, so family and size stay and only the weight changes.
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);
    // No write function is passed here, nor for why_ below: both show results and take no input.
    result_ = new TextTableModel(
        catalogueTexts({tx("Zutat"), tx("Anteil %")}),
        [&w] { return static_cast<int>(w.grd_ergebnis.size()); },
        [&w](int r, int c) {
            return w.grd_ergebnis[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        },
        this);
    auto* resultTable = table(this, "grd_ergebnis", result_, {320, 48, 330, 176});
    resultTable->setColumnWidth(0, 220);
    resultTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    nutrients_ = label(this, "lbl_naehrwerte", "", {660, 48, 332, 110});
    sentence_ = label(this, "lbl_satz", "", {660, 160, 332, 64});
    why_ = new TextTableModel(
        catalogueTexts({tx("Zutat / Ziel"), tx("Rolle"), tx("Preis / Wirkung")}),
        [&w] { return static_cast<int>(w.grd_warum.size()); },
        [&w](int r, int c) {
            return w.grd_warum[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        },
        this);
    whyTable_ = table(this, "grd_warum", why_, {488, 228, 504, 250});
    whyTable_->setColumnWidth(0, 140);
    whyTable_->setColumnWidth(1, 170);
    // Wrapping alone does not make the rows taller; fitWhyRows sets their heights after each
    // refill.
    whyTable_->setWordWrap(true);
    whyTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    problems_ = new QPlainTextEdit(this);
    problems_->setObjectName("lst_probleme");
    problems_->setReadOnly(true);
    problems_->setGeometry(488, 484, 504, 108);

    optimize_ = makeButton(this, "btn_optimieren", qs(w.btn_optimierenCaption), {8, 602, 140, 30});
    apply_ =
        makeButton(this, "btn_uebernehmen", catalogueText(tx("Übernehmen")), {156, 602, 140, 30});
    auto* close =
        makeButton(this, "btn_schliessen", catalogueText(tx("Schließen")), {852, 602, 140, 30});
    oneLineLabel(this, "lbl_zeitlimit", catalogueText(tx("Zeitlimit (s):")), {310, 608, 90, 22});
    timeLimit_ = new QLineEdit(this);
    timeLimit_->setObjectName("edt_zeitlimit");
    timeLimit_->setGeometry(400, 605, 60, 24);
    // textEdited is sent only for the user's typing, not for setText, so sync can fill the field
    // without writing back. Whether the text is a valid limit is tested only when a search is
    // started.
    connect(timeLimit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { frm_->edt_zeitlimit = text.trimmed().toStdString(); });

    connect(optimize_, &QPushButton::clicked, this,
            [this] { run([this] { frm_->btn_optimierenClick(); }); });
    connect(apply_, &QPushButton::clicked, this,
            [this] { run([this] { frm_->btn_uebernehmenClick(); }); });
    connect(close, &QPushButton::clicked, this,
            [this] { run([this] { frm_->btn_schliessenClick(); }); });
    connect(save, &QPushButton::clicked, this, [this] {
        run([this] {
            // A typed name has not reached the logic yet, as only an activated entry is passed on
            // by the box itself; it is fetched here before saving.
            frm_->cmb_profilText = profile_->currentText().toStdString();
            frm_->btn_profil_speichernClick();
        });
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        run([this] {
            frm_->cmb_profilText = profile_->currentText().toStdString();
            frm_->btn_profil_loeschenClick();
        });
    });
    connect(profile_, &QComboBox::textActivated, this, [this](const QString& text) {
        if (syncing_) return;
        // text is captured by value, so the action does not depend on how long the signal's
        // argument lives.
        run([this, text] {
            frm_->cmb_profilText = text.toStdString();
            frm_->cmb_profilChange();
        });
    });
    connect(source_, &QComboBox::textActivated, this, [this](const QString& text) {
        if (syncing_) return;
        run([this, text] {
            frm_->cmb_quelleText = text.toStdString();
            frm_->cmb_quelleChange();
        });
    });
}

OptimizeView::~OptimizeView() = default;

void OptimizeView::fitWhyRows() {
    whyTable_->resizeRowsToContents();
    // Rows are only raised above Qt's own measure, never lowered: if Qt gives 33 and the count of
    // lines gives 51, the row gets 51.
    for (int r = 0; r < why_->rowCount(); ++r)
        whyTable_->setRowHeight(r,
                                std::max(whyTable_->rowHeight(r), wrappedRowHeight(*whyTable_, r)));
}

void OptimizeView::closeEvent(QCloseEvent* event) {
    // A running search stops first; its handler returns before the window goes.
    if (frm_->busy) {
        // While busy this handler only sets the cancel flag and returns. The close request itself
        // is dropped, so the window stays open and has to be closed again once the search has
        // ended.
        frm_->btn_optimierenClick();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void OptimizeView::sync() {
    Tfrm_optimize& w = *frm_;
    syncing_ = true;
    const auto fillCombo = [](QComboBox* box, const std::vector<std::string>& items,
                              const std::string& text) {
        QStringList list;
        for (const std::string& i : items) list << qs(i);
        QStringList shown;
        for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
        // The entries are rebuilt only when they differ from those shown; the text below is set in
        // either case.
        if (shown != list) {
            box->clear();
            box->addItems(list);
        }
        // For the editable profile box this sets the text even if no entry has that name; the
        // source box, which is not editable, can only select an entry that exists.
        box->setCurrentText(qs(text));
    };
    fillCombo(source_, w.cmb_quelleItems, w.cmb_quelleText);
    fillCombo(profile_, w.cmb_profilItems, w.cmb_profilText);
    for (TextTableModel* m : {targets_, candidates_, result_, why_}) {
        // Set before reset, so that the views ask for their cells again with the new state already
        // in place. No table takes edits during a search.
        m->enabled = !w.busy;
        m->reset();
    }
    // Long roles and effects wrap inside their rows.
    fitWhyRows();
    // Once more when the table has laid out its new rows.
    QTimer::singleShot(0, this, [this] { fitWhyRows(); });
    status_->setText(qs(w.lbl_status));
    QString lines;
    for (const std::string& l : w.lbl_naehrwerte) lines += qs(l) + "\n";
    // Each line was added with a line break after it; trimming takes the last one off, and no
    // lines at all give an empty label.
    nutrients_->setText(lines.trimmed());
    sentence_->setText(qs(w.lbl_satz));
    QString problems;
    for (const std::string& l : w.lst_probleme) problems += qs(l) + "\n";
    problems_->setPlainText(problems.trimmed());
    // This button is not disabled during a search, unlike the controls below, because a second
    // click on it is what cancels.
    optimize_->setText(qs(w.btn_optimierenCaption));
    apply_->setEnabled(w.btn_uebernehmenEnabled && !w.busy);
    source_->setEnabled(!w.busy);
    // Written only on a difference, since setText moves the cursor to the end and would disturb
    // someone typing in the middle of the number.
    if (timeLimit_->text() != qs(w.edt_zeitlimit)) timeLimit_->setText(qs(w.edt_zeitlimit));
    timeLimit_->setEnabled(!w.busy);
    profile_->setEnabled(!w.busy);
    syncing_ = false;
}

OptimizeView& showOptimizeWindow(QWidget* mainWindow, RecipeHost& main, Ui& ui,
                                 ViewRegistry* views) {
    // The main window owns the view, so no pointer is kept here. A view found again still has the
    // targets from its last use.
    auto* view = mainWindow->findChild<OptimizeView*>("frm_optimize", Qt::FindDirectChildrenOnly);
    if (view == nullptr) {
        // main and ui are used only here. A later call with others gets the existing view, still
        // tied to those it was created with.
        view = new OptimizeView(main, ui, mainWindow);
        if (views != nullptr) views->registerView(view->logic(), view);
    }
    // FormShow comes before sync: it takes the candidates from the current recipe and clears the
    // old result, and sync then puts that on screen.
    view->logic().FormShow();
    view->sync();
    return *view;
}

}  // namespace tz
