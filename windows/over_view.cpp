/*
 * Builds the about window once from fixed texts and routes its three links. link() makes a label
 * clickable by storing a Tfrm_over method for it in handlers_ and installing this window as its
 * event filter; eventFilter then turns a click or key press on such a label into a call of that
 * method on the logic. Some labels are placed by the measured width of the one before them, so a
 * label must have its final font and size before its neighbour is created.
 */
#include "windows/over_view.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShowEvent>

#include "platform/qt_ui.h"
#include "platform/qt_widgets.h"
#include "platform/text.h"
#include "windows/over.h"
#include "windows/picture_view.h"

namespace tz {

namespace {

constexpr int kBarLeft = 4;
constexpr int kBarWidth = 391;
constexpr int kTextLeft = 8;
const QColor kBarGrey(80, 80, 80);

const char* const kTerms = txMark(
    "Tandorix-Zorezorire ist Freeware und darf kostenlos genutzt und unverändert "
    "weitergegeben werden. Die Benutzung erfolgt auf eigene Gefahr; für berechnete "
    "Preise und Nährwerte wird keine Gewähr übernommen. Verkauf nur mit schriftlicher "
    "Zustimmung der Entwickler.");

const char* const kThanks = txMark(
    "Herzlichen Dank an alle, die mit Ideen, Rezepturen, Fehlermeldungen und Tests am "
    "Wasser zum Gelingen beigetragen haben, besonders an:\n"
    "Angelfuchs, Boiliebäcker, Futterkocher, Karpfenflüsterer, Nachtansitz, Rutenhalter "
    "und Schnurschnitt.\n"
    "Petri Heil!");

QLabel* sectionBar(QWidget* parent, const char* name, const char* heading, int top) {
    auto* bar = new QLabel(QString::fromUtf8(heading), parent);
    bar->setObjectName(name);
    bar->setGeometry(kBarLeft, top, kBarWidth, 20);
    bar->setIndent(6);
    bar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A label normally lets its parent show through; without this the grey Window colour would not
    // be painted.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, kBarGrey);
    pal.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(pal);
    QFont bold = bar->font();
    bold.setBold(true);
    bar->setFont(bold);
    return bar;
}

QPlainTextEdit* textBlock(QWidget* parent, const char* name, const char* body, QRect geometry) {
    auto* block = new QPlainTextEdit(QString::fromUtf8(body), parent);
    block->setObjectName(name);
    block->setGeometry(geometry);
    block->setReadOnly(true);
    block->setFrameShape(QFrame::NoFrame);
    block->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    block->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    block->document()->setDocumentMargin(1);
    // Has to follow setReadOnly, which sets interaction flags of its own and would drop selection
    // by keyboard.
    block->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return block;
}

}  // namespace

OverView::OverView(Tfrm_over& frm, Ui& ui)
    : QWidget(nullptr, kFixedDialogFlags), ViewBase(ui), frm_(frm), ui_(ui) {
    initResources();
    setUpFixedWindow(this, "frm_over", 400, 512);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    // Window colours the window itself, Base the text blocks; with both white the blocks blend
    // into the page.
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* header = new QLabel(this);
    header->setObjectName("img_header");
    header->setGeometry(0, 0, 400, 130);
    header->setPixmap(svgPixmap(":/about_header.svg", QSize(400, 130), devicePixelRatioF()));

    sectionBar(this, "Panel1", tx("PRODUKTINFORMATION"), 132);
    sectionBar(this, "Panel2", tx("DANKSAGUNGEN"), 263);
    sectionBar(this, "Panel3", tx("HILFESTELLUNGEN UND TUTORIALS"), 375);
    sectionBar(this, "Panel4", tx("KONTAKT"), 443);

    textBlock(this, "Memo1", tx(kTerms), QRect(kBarLeft, 155, kBarWidth, 55));
    QFont bold = font();
    bold.setBold(true);
    const char* const credits[] = {tx("Programmierung: Tandorix-Entwicklerteam"),
                                   tx("Nährwerttabellen und Rezepturen: Tandorix-Stammtisch"),
                                   tx("Grafik und Logo: Tandorix-Entwicklerteam")};
    const char* const creditNames[] = {"Label1", "Label2", "Label3"};
    // The credits sit 14 pixels apart, with tops at 215, 229 and 243.
    for (int i = 0; i < 3; ++i) {
        QLabel* credit = makeLabel(this, creditNames[i], QString::fromUtf8(credits[i]),
                                   QPoint(kTextLeft, 215 + 14 * i));
        credit->setFont(bold);
        // Bold text runs wider, so the size is taken again after the font change; otherwise the
        // end could be cut off.
        credit->adjustSize();
    }

    textBlock(this, "Memo2", tx(kThanks), QRect(kBarLeft, 288, kBarWidth, 80));

    QLabel* web = makeLabel(this, "Label4", QString::fromUtf8(tx("Besucht unsere Website [")),
                            QPoint(kTextLeft, 400));
    // QRect::right() is left + width - 1, so the next label starts at right() + 1: a text at x 8
    // and 150 wide ends at 157, and the link begins at 158. Measuring also keeps the line closed
    // up when a translation has another length.
    QLabel* webLink = link("lbl_web", kWebAddress, QPoint(web->geometry().right() + 1, 400),
                           &Tfrm_over::lbl_webClick);
    makeLabel(this, "Label5", "]", QPoint(webLink->geometry().right() + 1, 400));

    QLabel* group = makeLabel(
        this, "Label6", QString::fromUtf8(tx("Fragen, Tipps und Rezepte in unserer Gruppe [")),
        QPoint(kTextLeft, 419));
    QLabel* groupLink =
        link("lbl_gruppe", kCommunityName, QPoint(group->geometry().right() + 1, 419),
             &Tfrm_over::lbl_gruppeClick);
    makeLabel(this, "Label7", "]", QPoint(groupLink->geometry().right() + 1, 419));

    makeLabel(this, "Label8",
              QString::fromUtf8(tx("Anfragen, Informationen und Verbesserungsvorschläge an:")),
              QPoint(kTextLeft, 469));
    link("lbl_mail", kMailAddress, QPoint(kTextLeft, 488), &Tfrm_over::lbl_mailClick);

    QLabel* copyright =
        makeLabel(this, "Label9", QString::fromUtf8("© 2026 Tandorix"), QPoint(315, 495));
    QFont small = font();
    small.setPointSize(7);
    copyright->setFont(small);
    copyright->adjustSize();
    copyright->setForegroundRole(QPalette::PlaceholderText);

    sync();
}

// Returns the label already resized for the underlined font, since the caller places the closing
// bracket from its geometry.
QLabel* OverView::link(const char* name, const QString& caption, QPoint at,
                       void (Tfrm_over::*handler)()) {
    QLabel* l = makeLabel(this, name, caption, at);
    QFont underlined = l->font();
    underlined.setUnderline(true);
    l->setFont(underlined);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(pal);
    l->adjustSize();
    l->setCursor(Qt::PointingHandCursor);
    // Reachable by Tab and opened by Enter or Space as well as by the mouse.
    l->setFocusPolicy(Qt::StrongFocus);
    l->setAccessibleDescription(QString::fromUtf8(tx("Link")));
    // The label pointer is the key by which eventFilter finds the method to call.
    handlers_.insert(l, handler);
    l->installEventFilter(this);
    return l;
}

bool OverView::eventFilter(QObject* watched, QEvent* event) {
    // The cast pointer serves as a lookup key; watched is used as a widget only after it has been
    // found among the links.
    const auto found = handlers_.find(static_cast<QLabel*>(watched));
    if (found != handlers_.end()) {
        bool activate = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // position() counts from the label's own corner. Releasing outside cancels the click:
            // on a label 100 wide, a release at x 120 does nothing.
            activate = mouse->button() == Qt::LeftButton &&
                       static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
            activate = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        }
        if (activate) {
            const auto handler = found.value();
            runReported(ui_, [this, handler] { (frm_.*handler)(); });
            // True ends the event here; others go on to the base class, so Tab still moves the
            // focus.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OverView::keyPressEvent(QKeyEvent* event) {
    // No buttons here: Escape closes like the title bar.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Only the title is taken from the logic here; the other texts are set once in the constructor.
void OverView::sync() { setWindowTitle(QString::fromStdString(frm_.Caption)); }

}  // namespace tz
