/*
 * Builds the main window's controls and keeps them in step with frm_, the form object that holds
 * the state. Signals from the text fields and the check box store the new value in frm_ and then
 * call its handler through run(). sync() goes the other way and copies the state back into the
 * controls, with the fields' signals blocked so that the write is not taken for typing. Timer
 * ticks call their handler and then refresh just the moving parts or the timers. The constructor
 * has to build all the controls before its first sync(), which uses their pointers unchecked.
 */
#include "app/main_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>

#include "app/main.h"
#include "app/main_picker_view.h"
#include "mix/recipe_grid_view.h"
#include "platform/qt_ui.h"
#include "platform/qt_widgets.h"
#include "platform/text.h"

namespace tz {
namespace {

// The height is the 560 pixels of the picture plus the 19 of the status bar that buildPanels
// places at y = 560, so 579 has to change together with those two.
constexpr int kClientWidth = 794;
constexpr int kClientHeight = 579;

// The client area: white, with the background picture at the top left.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent) : QWidget(parent) {
        setObjectName("client");
        setFixedSize(kClientWidth, kClientHeight);
        // The SVG is rendered once into a pixmap, so a repaint only copies pixels. The pixmap is
        // filled white first because a new QPixmap starts with undefined contents, which would
        // show wherever the drawing is transparent.
        picture_ = QPixmap(kClientWidth, 560);
        picture_.fill(Qt::white);
        QSvgRenderer renderer(QStringLiteral(":/background.svg"));
        QPainter painter(&picture_);
        renderer.render(&painter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Covers the strip below the 560 pixel high picture too, which drawPixmap does not reach.
        painter.fillRect(rect(), Qt::white);
        painter.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
};

QLineEdit* edit(QWidget* parent, const char* name, QRect geometry, const QString& accessible) {
    QLineEdit* e = makeEdit(parent, name, geometry);
    e->setAccessibleName(accessible);
    return e;
}

// Text that is already right is left alone, because setText moves the cursor to the end and clears
// the field's own undo steps, which would disturb someone typing. The blocker keeps textChanged
// from firing, or a value coming from frm_ would run the change handler as if it had been typed.
void setEditText(QLineEdit* e, const std::string& text) {
    const QString value = qs(text);
    if (e->text() == value) return;
    const QSignalBlocker block(e);
    e->setText(value);
}

}  // namespace

MainView::MainView(Tfrm_main& frm, Ui& ui, ViewRegistry* views)
    : ViewBase(ui), frm_(frm), ui_(ui), views_(views) {
    initResources();
    setObjectName(kMainWindowName);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(QIcon(":/icon.svg"));
    setFont(QFont("Tahoma", 8));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* client = new ClientArea(this);
    setCentralWidget(client);
    buildMenu();
    buildFields(client);
    buildBox(client);
    buildButtons(client);
    buildPanels(client);
    // Without this Qt delivers no drag events to the window, and dragEnterEvent and dropEvent
    // would not be called.
    setAcceptDrops(true);
    // Menu bar plus the fixed client area; no resizing, no maximize box.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The timers are created stopped and without an interval of their own. syncTimers() gives them
    // both from the Timer objects in the logic, so handlers switch a timer by changing its logic
    // object, not the QTimer.
    timer1_ = new QTimer(this);
    timer2_ = new QTimer(this);
    timer3_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer2_->setObjectName("Timer2");
    timer3_->setObjectName("Timer3");
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setObjectName("RecoveryTimer");
    // Reads back only the timer states, not the panels or fields. Once writeRecoveryWhenDue() has
    // cleared RecoveryTimer.enabled, syncTimers() stops this timer.
    connect(recoveryTimer_, &QTimer::timeout, this, [this] {
        runReported(ui_, [this] { frm_.RecoveryTimerTimer(); });
        syncTimers();
    });
    // The three ticks end in syncMoving() instead of sync(), which spares the grid, the fields and
    // the menus a refresh on every tick. A handler that switches its own timer off is obeyed at
    // once, since syncMoving() finishes with syncTimers().
    connect(timer1_, &QTimer::timeout, this, [this] {
        runReported(ui_, [this] { frm_.Timer1Timer(); });
        syncMoving();
    });
    connect(timer2_, &QTimer::timeout, this, [this] {
        runReported(ui_, [this] { frm_.Timer2Timer(); });
        syncMoving();
    });
    connect(timer3_, &QTimer::timeout, this, [this] {
        runReported(ui_, [this] { frm_.Timer3Timer(); });
        syncMoving();
    });

    // The first fill from frm_, which also starts the timers that are already enabled. It stands
    // after all build calls because it uses the grid, the picker, the bars and the timers.
    sync();
    adjustSize();
    // Centres within the available area, which leaves out space taken by taskbars. primaryScreen()
    // is null when there is no screen, and the window is then not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void MainView::buildFields(QWidget* client) {
    // The binding holds pointers into frm_ and callbacks that capture this window, so frm_ has to
    // outlive the grid.
    RecipeGridBinding binding;
    binding.grid = &frm_.mix.StringGrid1;
    binding.warnings = &frm_.editing.warnings();
    binding.cursor = &frm_.mix.cursor;
    binding.setEditText = [this](int col, int row, const std::string& text) {
        frm_.StringGrid1SetEditText(col, row, text);
    };
    binding.selectCell = [this](int col, int row) { return frm_.StringGrid1SelectCell(col, row); };
    binding.keyPress = [this](char key) { frm_.StringGrid1KeyPress(key); };
    binding.mouseDown = [this](int row) { frm_.StringGrid1MouseDown(row); };
    binding.dragOver = [this](int row) { return frm_.StringGrid1DragOver(row); };
    binding.dragDrop = [this](int row) { frm_.StringGrid1DragDrop(row); };
    grid_ = new RecipeGridView(std::move(binding), ui_, client);
    grid_->setObjectName("StringGrid1");
    grid_->setGeometry(164, 68, 494, 323);
    grid_->setAccessibleName(tx("Rezeptur"));
    // An edit in the grid can change more than the grid, such as the totals and the title, hence
    // the full sync(). If this is called while sync() is refreshing the grid, syncing_ turns the
    // inner call into a no-op.
    grid_->gridModel()->changed = [this] { sync(); };

    makeLabel(client, "Label6", tx("Name des Boiliemixes"), QPoint(169, 415));
    mixname_ = edit(client, "edt_mixname", QRect(169, 430, 121, 21), tx("Name des Boiliemixes"));
    // The text is stored before the handler runs, because the handler gets no argument. It also
    // has to be there before the next sync(): syncFields() compares the field with frm_ and would
    // put the old text back over what was just typed. The other fields follow the same order.
    connect(mixname_, &QLineEdit::textChanged, this, [this](const QString& t) {
        frm_.mix.edt_mixname.text = t.toStdString();
        run([this] { frm_.edt_mixnameChange(); });
    });

    makeLabel(client, "Label7", tx("Bemerkungen zum Mix"), QPoint(311, 415));
    memo_ = new QPlainTextEdit(client);
    memo_->setObjectName("Memo1");
    memo_->setGeometry(311, 430, 346, 113);
    memo_->setAccessibleName(tx("Bemerkungen zum Mix"));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
        std::vector<std::string> lines;
        for (const QString& line : memo_->toPlainText().split('\n'))
            lines.push_back(line.toStdString());
        // Splitting an empty text still gives one empty string, so an empty memo would count as
        // one line; it is stored as no lines. "a\n\nb" stays three lines, the middle one empty,
        // and syncFields() joins them back to the same text.
        if (lines.size() == 1 && lines.front().empty()) lines.clear();
        frm_.mix.Memo1.lines = std::move(lines);
        run([this] { frm_.Memo1Change(); });
    });

    makeLabel(client, "Label5", tx("Boiliemix vom"), QPoint(169, 457));
    datum_ = edit(client, "edt_datum", QRect(169, 470, 69, 21), tx("Boiliemix vom"));
    connect(datum_, &QLineEdit::textChanged, this, [this](const QString& t) {
        frm_.mix.edt_datum.text = t.toStdString();
        run([this] { frm_.edt_datumChange(); });
    });

    makeLabel(client, "Label8", tx("Eier je kg"), QPoint(244, 457));
    eier_ = edit(client, "edt_eier", QRect(244, 470, 46, 21), tx("Eier je kg"));
    connect(eier_, &QLineEdit::textChanged, this, [this](const QString& t) {
        frm_.mix.edt_eier.text = t.toStdString();
        run([this] { frm_.edt_eierChange(); });
    });

    makeLabel(client, "Label3", tx("Menge        Rollservice"), QPoint(169, 497));
    kilo_ = edit(client, "edt_kilo", QRect(169, 512, 25, 21), tx("Menge"));
    connect(kilo_, &QLineEdit::textChanged, this, [this](const QString& t) {
        frm_.mix.edt_kilo.text = t.toStdString();
        run([this] { frm_.edt_kiloChange(); });
    });
    makeLabel(client, "Label4", "kg", QPoint(196, 515));

    roll_ = new QCheckBox(tx("Ja / Nein"), client);
    roll_->setObjectName("chk_roll");
    roll_->setGeometry(224, 513, 70, 17);
    roll_->setAccessibleName(tx("Rollservice"));
    roll_->setAutoFillBackground(true);
    // Once a style sheet draws the indicator, Qt no longer paints its own tick. Without the image
    // a checked box would look like an unchecked one.
    roll_->setStyleSheet(
        "QCheckBox { background-color: black; color: white; padding-left: 2px; }"
        "QCheckBox::indicator { width: 11px; height: 11px; border: 1px solid #a0a0a4; background: "
        "white; }"
        "QCheckBox::indicator:checked { image: url(:/check.svg); }");
    // toggled also fires when code changes the box, not only on a click, which is why syncFields()
    // blocks signals around setChecked().
    connect(roll_, &QCheckBox::toggled, this, [this](bool checked) {
        frm_.mix.chk_roll.checked = checked;
        run([this] { frm_.chk_rollClick(); });
    });
}

void MainView::buildBox(QWidget* client) {
    auto* title =
        makeLabel(client, "Label2", tx("  Kalkulation                "), QPoint(661, 175));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setUnderline(true);
    title->setFont(bold);
    // Bold letters run wider, so the label is measured again after the font change.
    title->adjustSize();

    struct BarLayout {
        const char* bar;
        const char* name;
        const char* caption;
        const char* value;
    };
    // The share sum, a line per nutrient, the price; every other line cream.
    std::array<BarLayout, kNutrientCount + 2> layouts{};
    // The share sum is entry 0, nutrient k is entry k + 1 and the price is last. syncMoving()
    // fills its arrays in the same order and pairs them with bars_ by index alone, so a change of
    // order here has to be made there too.
    layouts.front() = {"pb_prozent", "lbl_prozent", txMark(" Prozent/Mix"), "lbl_prozent_prozent"};
    for (int k = 0; k < kNutrientCount; ++k) {
        const NutrientInfo& n = nutrientInfo(k);
        layouts[static_cast<std::size_t>(k) + 1] = {n.boxBar, n.boxName, n.boxCaption, n.boxValue};
    }
    layouts.back() = {"pb_preis", "lbl_preis", txMark(" Kosten"), "lbl_preis_preis"};
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const BarLayout& s = layouts[i];
        const bool cream = i % 2 == 0;
        auto* bar = new QProgressBar(client);
        bar->setObjectName(s.bar);
        // The step equals the height of a bar, so the lines touch: entry 0 lies at y = 195, entry
        // 1 at 212, entry 2 at 229.
        bar->setGeometry(663, 195 + 17 * static_cast<int>(i), 115, 17);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setStyleSheet(
            QString("QProgressBar { background-color: %1; border: 1px solid #a0a0a4; }"
                    "QProgressBar::chunk { background-color: rgb(160, 160, 164); }")
                .arg(cream ? qcolor(kCream).name() : QString("white")));
        // Both labels lie transparent over the whole bar, as the box is designed.
        auto* name = new QLabel(QString::fromUtf8(tx(s.caption)), bar);
        name->setObjectName(s.name);
        name->setGeometry(0, 0, 115, 17);
        name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        name->setAttribute(Qt::WA_TranslucentBackground);
        auto* value = new QLabel(bar);
        value->setObjectName(s.value);
        value->setGeometry(0, 0, 115, 17);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setAttribute(Qt::WA_TranslucentBackground);
        // A style sheet on the bar cuts its children off the window's font.
        name->setFont(client->font());
        value->setFont(client->font());
        // The captions start with a blank that sets them off from the edge of the bar; the
        // accessible name goes without it.
        bar->setAccessibleName(QString::fromUtf8(tx(s.caption)).trimmed());
        bars_[i] = Bar{bar, name, value};
    }
}

void MainView::buildButtons(QWidget* client) {
    QPushButton* editDb = makeButton(client, "Button1", tx("Bearbeiten"), QRect(663, 13, 115, 25));
    // A button has no value to store first, so its click goes straight to the handler through
    // run(). The same holds for the buttons below.
    connect(editDb, &QPushButton::clicked, this, [this] { run([this] { frm_.Button1Click(); }); });
    QPushButton* add = makeButton(client, "Button2", tx("Hinzufügen"), QRect(663, 70, 115, 25));
    connect(add, &QPushButton::clicked, this, [this] { run([this] { frm_.Button2Click(); }); });
    QPushButton* del = makeButton(client, "Button4", tx("Zeile löschen"), QRect(663, 103, 116, 25));
    connect(del, &QPushButton::clicked, this, [this] { run([this] { frm_.Button4Click(); }); });
    QPushButton* clear =
        makeButton(client, "Button9", tx("Alles löschen"), QRect(663, 136, 115, 25));
    connect(clear, &QPushButton::clicked, this, [this] { run([this] { frm_.Button9Click(); }); });

    QPushButton* calc = makeButton(client, "btn_calc", tx("Berechnen "), QRect(663, 430, 115, 35));
    calc->setIcon(QIcon(":/calc.svg"));
    calc->setIconSize(QSize(24, 24));
    connect(calc, &QPushButton::clicked, this, [this] { run([this] { frm_.btn_calcClick(); }); });
    QPushButton* save =
        makeButton(client, "SpeedButton1", tx("Speichern  "), QRect(663, 469, 115, 35));
    save->setIcon(QIcon(":/save.svg"));
    save->setIconSize(QSize(24, 24));
    connect(save, &QPushButton::clicked, this,
            [this] { run([this] { frm_.SpeedButton1Click(); }); });
    QPushButton* load =
        makeButton(client, "SpeedButton2", tx("Laden        "), QRect(663, 508, 115, 35));
    load->setIcon(QIcon(":/open.svg"));
    load->setIconSize(QSize(24, 24));
    connect(load, &QPushButton::clicked, this,
            [this] { run([this] { frm_.SpeedButton2Click(); }); });
}

void MainView::buildPanels(QWidget* client) {
    picker_ = new PickerPanel(frm_, ui_, client);
    picker_->changed = [this] { sync(); };

    status_ = new QStatusBar(client);
    status_->setObjectName("StatusBar1");
    status_->setGeometry(0, 560, kClientWidth, 19);
    status_->setSizeGripEnabled(false);
    // Placed by hand: the status bar's own layout adds margins and spacing and
    // would move the panels off 150 and 700.
    const std::array<int, 3> widths{150, 550, 50};
    // The left edges come out as 0, 150 and 700. The last panel ends at 750, short of the client
    // area's 794.
    int left = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        auto* panel = new QLabel(status_);
        panel->setObjectName(QString("StatusBar1_panel%1").arg(i));
        panel->setGeometry(left, 0, widths[i], 19);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        left += widths[i];
        statusPanels_[i] = panel;
    }

    tips_ = new QFrame(client);
    tips_->setObjectName("pnl_tips");
    // Only the starting place: syncMoving() moves the bar whenever pnl_tipsTop changes and shows
    // or hides it by pnl_tipsVisible.
    tips_->setGeometry(0, frm_.panels.pnl_tipsTop, 795, 30);
    tips_->setAutoFillBackground(true);
    tips_->setVisible(false);
    // The bar only tells; it lies over the top of "Bearbeiten", whose clicks go through it.
    tips_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tipsLabel_ = new QLabel(tips_);
    tipsLabel_->setObjectName("lbl_tips");
    tipsLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tipsLabel_->move(7, 8);
    QFont bold = tipsLabel_->font();
    bold.setBold(true);
    tipsLabel_->setFont(bold);
    tips_->raise();
}

void MainView::sync() {
    // Filling the controls may call back into sync(), through the changed callbacks of the grid
    // model and the picker. The flag makes such an inner call return at once, so the two cannot
    // call each other without end.
    if (syncing_) return;
    syncing_ = true;
    setWindowTitle(qs(frm_.Caption));
    syncFields();
    grid_->gridModel()->refresh();
    grid_->showCurrentCell();
    picker_->sync();
    syncHistory();
    syncEditMenu();
    syncLanguageMenu();
    syncMoving();
    syncing_ = false;
}

void MainView::syncFields() {
    setEditText(mixname_, frm_.mix.edt_mixname.text);
    setEditText(datum_, frm_.mix.edt_datum.text);
    setEditText(eier_, frm_.mix.edt_eier.text);
    setEditText(kilo_, frm_.mix.edt_kilo.text);
    // Line breaks go between the lines and not after the last, which is the form toPlainText()
    // returns: "a" and "b" give "a\nb", no lines give an empty text. So an unchanged memo compares
    // equal and setPlainText(), which would reset the cursor and the undo steps, is skipped while
    // the user types.
    QString memo;
    for (std::size_t i = 0; i < frm_.mix.Memo1.lines.size(); ++i) {
        if (i > 0) memo += '\n';
        memo += qs(frm_.mix.Memo1.lines[i]);
    }
    if (memo_->toPlainText() != memo) {
        const QSignalBlocker block(memo_);
        memo_->setPlainText(memo);
    }
    if (roll_->isChecked() != frm_.mix.chk_roll.checked) {
        const QSignalBlocker block(roll_);
        roll_->setChecked(frm_.mix.chk_roll.checked);
    }
}

void MainView::syncMoving() {
    // In the order of the box: share sum, the nutrients, price.
    MixSummary& summary = frm_.summary;
    // Both arrays point into frm_.summary and copy nothing. Their size and order match bars_, so
    // one index serves all three in the loop below.
    std::array<const ProgressBar*, kNutrientCount + 2> positions{};
    std::array<const std::string*, kNutrientCount + 2> values{};
    positions.front() = &summary.pb_prozent;
    values.front() = &summary.lbl_prozent_prozent;
    for (int k = 0; k < kNutrientCount; ++k) {
        positions[static_cast<std::size_t>(k) + 1] = &summary.nutrientBar(k);
        values[static_cast<std::size_t>(k) + 1] = &summary.nutrientLabel(k);
    }
    positions.back() = &summary.pb_preis;
    values.back() = &summary.lbl_preis_preis;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        // QProgressBar ignores a value outside its range and would keep the old bar. Clamping
        // shows a sum of 130 as a full bar and a negative one as empty, while the label beside it
        // still gets the unclamped text.
        bars_[i].bar->setValue(std::clamp(positions[i]->position, 0, 100));
        bars_[i].value->setText(qs(*values[i]));
    }

    if (picker_->y() != frm_.panels.pnl_scaleTop) picker_->move(0, frm_.panels.pnl_scaleTop);
    tips_->setVisible(frm_.panels.pnl_tipsVisible);
    if (tips_->y() != frm_.panels.pnl_tipsTop) tips_->move(0, frm_.panels.pnl_tipsTop);
    // This runs on every tick, so the palette is replaced only when the colour differs; setting it
    // each time would cause needless change events and repaints.
    if (tips_->palette().color(QPalette::Window) != qcolor(frm_.panels.pnl_tipsColor)) {
        QPalette pal = tips_->palette();
        pal.setColor(QPalette::Window, qcolor(frm_.panels.pnl_tipsColor));
        tips_->setPalette(pal);
    }
    if (tipsLabel_->palette().color(QPalette::WindowText) != qcolor(frm_.panels.lbl_tipsColor)) {
        QPalette pal = tipsLabel_->palette();
        pal.setColor(QPalette::WindowText, qcolor(frm_.panels.lbl_tipsColor));
        tipsLabel_->setPalette(pal);
    }
    if (tipsLabel_->text() != qs(frm_.panels.lbl_tips)) {
        tipsLabel_->setText(qs(frm_.panels.lbl_tips));
        // The label lies in no layout, so nothing else resizes it, and a longer tip would be cut
        // off at the old width.
        tipsLabel_->adjustSize();
    }

    for (std::size_t i = 0; i < statusPanels_.size(); ++i)
        statusPanels_[i]->setText(qs(frm_.StatusBar1[i]));
    syncTimers();
}

void MainView::syncTimers() {
    const auto apply = [](QTimer* timer, const Timer& logic, bool run) {
        // Both setInterval() on a running timer and start() begin the wait anew. As this runs
        // after every sync() and tick, doing either unconditionally could keep pushing a timeout
        // back, so a timer that already fits is left to run on.
        if (timer->interval() != logic.interval) timer->setInterval(logic.interval);
        if (run && !timer->isActive()) timer->start();
        if (!run && timer->isActive()) timer->stop();
    };
    apply(timer1_, frm_.panels.Timer1, frm_.panels.Timer1.enabled);
    // Timer2 alone does not follow its enabled flag; rotating(), asked with the current summary,
    // decides whether it runs.
    apply(timer2_, frm_.panels.Timer2, frm_.panels.rotating(frm_.summary));
    apply(timer3_, frm_.panels.Timer3, frm_.panels.Timer3.enabled);
    const Timer& recovery = frm_.changes.recovery().RecoveryTimer;
    apply(recoveryTimer_, recovery, recovery.enabled);
}

void MainView::closeEvent(QCloseEvent* event) {
    // "Beenden" has asked already; the close box asks here.
    bool close = frm_.closed;
    // If the query throws, for instance because a save failed, close is never assigned and stays
    // false, so the window stays open with its mix.
    if (!close) runReported(ui_, [&] { close = frm_.FormCloseQuery(); });
    if (!close) {
        event->ignore();
        // The question may have changed the state before the close was refused, so the window is
        // brought up to date.
        sync();
        return;
    }
    // Set before the other windows close and the program quits, so that a further close event for
    // this window does not ask again.
    frm_.closed = true;
    event->accept();
    // The other windows live only as long as the main window.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != this && top->isVisible()) top->close();
    QCoreApplication::quit();
}

}  // namespace tz
