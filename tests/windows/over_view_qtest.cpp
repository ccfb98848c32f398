// The about window on screen: layout, texts that fit their places, and links
// that hand their address to the desktop by mouse and keyboard.
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

#include "tests/support/fake_ui.h"
#include "tests/support/language.h"
#include "windows/over.h"
#include "windows/over_view.h"

using namespace tz;

// Qt Test calls init and cleanup around every test. Unlike a fake UI kept for the whole run, this
// one is rebuilt each time, so shellOpened holds only what the current test opened.
class OverViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ui_ = std::make_unique<test::FakeUi>();
        frm_ = std::make_unique<Tfrm_over>(*ui_);
        view_ = std::make_unique<OverView>(*frm_, *ui_);
    }
    // The view is released before the form it was built on. The fake UI both were built with stays
    // until init replaces it, when neither is left.
    void cleanup() {
        view_.reset();
        frm_.reset();
    }

    void sectionsSitWhereTheLayoutPutsThem() {
        QCOMPARE(view_->objectName(), QString("frm_over"));
        QCOMPARE(view_->size(), QSize(400, 512));
        QCOMPARE(view_->windowTitle(), QString::fromUtf8("Über Tandorix-Zorezorire"));
        QCOMPARE(view_->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(view_->findChild<QLabel*>("img_header")->geometry(), QRect(0, 0, 400, 130));
        const struct {
            const char* name;
            const char* heading;
            int top;
        } bars[] = {{"Panel1", "PRODUKTINFORMATION", 132},
                    {"Panel2", "DANKSAGUNGEN", 263},
                    {"Panel3", "HILFESTELLUNGEN UND TUTORIALS", 375},
                    {"Panel4", "KONTAKT", 443}};
        for (const auto& b : bars) {
            auto* bar = view_->findChild<QLabel*>(b.name);
            QVERIFY2(bar, b.name);
            // Every bar spans x from 4 to 395, which leaves 5 pixels free at the right of the 400
            // pixel window.
            QCOMPARE(bar->geometry(), QRect(4, b.top, 391, 20));
            QCOMPARE(bar->text(), QString(b.heading));
            QVERIFY(bar->font().bold());
            QCOMPARE(bar->palette().color(QPalette::WindowText), QColor(Qt::white));
        }
        // Memo1 starts 3 pixels below its bar (132 + 20 = 152) and ends at 210, above the first
        // credit at 215. Memo2 ends at 288 + 80 = 368, above Panel3 at 375.
        QCOMPARE(view_->findChild<QPlainTextEdit*>("Memo1")->geometry(), QRect(4, 155, 391, 55));
        QCOMPARE(view_->findChild<QPlainTextEdit*>("Memo2")->geometry(), QRect(4, 288, 391, 80));
        for (int i = 1; i <= 3; ++i) {
            auto* credit = view_->findChild<QLabel*>(QString("Label%1").arg(i));
            // The three credits sit at 215, 229 and 243, one every 14 pixels, and so stay above
            // the bar at 263.
            QCOMPARE(credit->y(), 215 + 14 * (i - 1));
            QVERIFY(credit->font().bold());
        }
        QCOMPARE(view_->findChild<QLabel*>("lbl_web")->y(), 400);
        QCOMPARE(view_->findChild<QLabel*>("lbl_gruppe")->y(), 419);
        QCOMPARE(view_->findChild<QLabel*>("Label8")->pos(), QPoint(8, 469));
        QCOMPARE(view_->findChild<QLabel*>("lbl_mail")->pos(), QPoint(8, 488));
        QCOMPARE(view_->findChild<QLabel*>("Label9")->pos(), QPoint(315, 495));
        // right() is x + width - 1. Starting at 315, the label may be at most 85 pixels wide: 315
        // + 85 - 1 = 399.
        QVERIFY(view_->findChild<QLabel*>("Label9")->geometry().right() < 400);
    }

    void linksAreBlueUnderlinedAndCloseToTheirBrackets() {
        QCOMPARE(view_->findChild<QLabel*>("lbl_web")->text(), QString("www.tandorix.example.org"));
        QCOMPARE(view_->findChild<QLabel*>("lbl_gruppe")->text(), QString("Tandorix-Stammtisch"));
        QCOMPARE(view_->findChild<QLabel*>("lbl_mail")->text(),
                 QString("info@tandorix.example.org"));
        for (const char* name : {"lbl_web", "lbl_gruppe", "lbl_mail"}) {
            auto* l = view_->findChild<QLabel*>(name);
            QVERIFY(l->font().underline());
            QCOMPARE(l->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QCOMPARE(l->cursor().shape(), Qt::PointingHandCursor);
        }
        // right() is the last pixel inside a label, so right() + 1 is the first one after it.
        // Equality means the link touches its bracket with neither a gap nor an overlap, whatever
        // width the font gives the texts.
        QCOMPARE(view_->findChild<QLabel*>("Label4")->geometry().right() + 1,
                 view_->findChild<QLabel*>("lbl_web")->x());
        QCOMPARE(view_->findChild<QLabel*>("lbl_web")->geometry().right() + 1,
                 view_->findChild<QLabel*>("Label5")->x());
        QVERIFY(view_->findChild<QLabel*>("Label7")->geometry().right() < 400);
    }

    void textsFitTheirBlocksWithoutScrolling() {
        view_->show();
        // Wait for the window before reading the scroll bars, since their range follows from the
        // text as laid out at its final size.
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
        for (const char* name : {"Memo1", "Memo2"}) {
            auto* memo = view_->findChild<QPlainTextEdit*>(name);
            QVERIFY(memo->isReadOnly());
            QCOMPARE(memo->frameShape(), QFrame::NoFrame);
            // A maximum of 0 means there is nothing to scroll to, so the whole text is in view.
            QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
        }
        QVERIFY(view_->findChild<QLabel*>("Label6")->text().endsWith("["));
        view_->hide();
    }

    void linksOpenThroughTheDesktopShell() {
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
        QTest::mouseClick(view_->findChild<QLabel*>("lbl_web"), Qt::LeftButton);
        QTest::mouseClick(view_->findChild<QLabel*>("lbl_gruppe"), Qt::LeftButton);
        QTest::mouseClick(view_->findChild<QLabel*>("lbl_mail"), Qt::LeftButton);
        QTest::mouseClick(view_->findChild<QLabel*>("Label4"), Qt::LeftButton);  // plain text
        auto* mail = view_->findChild<QLabel*>("lbl_mail");
        // Focus is given first, as a user would reach the link with the keyboard, and Return must
        // then act like a click.
        mail->setFocus();
        QTest::keyClick(mail, Qt::Key_Return);
        // Five clicks and one key press would be too many: four clicks and Return give four
        // entries. lbl_web and lbl_gruppe lead to the same address, the mail link appears once for
        // the mouse and once for Return, and the click on Label4 adds nothing.
        QCOMPARE(ui_->shellOpened,
                 (std::vector<std::string>{"https://www.tandorix.example.org/stammtisch/",
                                           "https://www.tandorix.example.org/stammtisch/",
                                           "mailto:info@tandorix.example.org",
                                           "mailto:info@tandorix.example.org"}));
        QTest::keyClick(view_.get(), Qt::Key_Escape);
        QVERIFY(!view_->isVisible());
    }

    void speaksEnglishWhenEnglishIsChosenAndItFits() {
        // Must exist before the form and the view are built. The pair from init already has German
        // texts, so the test builds its own.
        const test::EnglishTexts english;
        Tfrm_over frm(*ui_);
        OverView view(frm, *ui_);
        QCOMPARE(view.windowTitle(), QString("About Tandorix-Zorezorire"));
        const struct {
            const char* name;
            const char* text;
        } labels[] = {{"Panel1", "PRODUCT INFORMATION"},
                      {"Panel2", "ACKNOWLEDGEMENTS"},
                      {"Panel3", "HELP AND TUTORIALS"},
                      {"Panel4", "CONTACT"},
                      {"Label1", "Programming: Tandorix development team"},
                      {"Label2", "Nutritional tables and recipes: Tandorix-Stammtisch"},
                      {"Label3", "Graphics and logo: Tandorix development team"},
                      {"Label4", "Visit our website ["},
                      {"Label6", "Questions, tips and recipes in our group ["},
                      {"Label8", "Enquiries, information and suggestions to:"}};
        for (const auto& l : labels) {
            auto* label = view.findChild<QLabel*>(l.name);
            QVERIFY2(label, l.name);
            QCOMPARE(label->text(), QString(l.text));
        }
        // Only the beginning of one text and the end of the other are compared, so the wording
        // between them can change without touching this test.
        QVERIFY(view.findChild<QPlainTextEdit*>("Memo1")->toPlainText().startsWith(
            "Tandorix-Zorezorire is freeware"));
        QVERIFY(view.findChild<QPlainTextEdit*>("Memo2")->toPlainText().endsWith("Tight lines!"));
        QCOMPARE(view.findChild<QLabel*>("lbl_web")->accessibleDescription(), QString("Link"));

        // Every text within its box and the box within the window.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Goes through every label in the window, including those the table above does not name,
        // so a newly added label is measured too.
        for (QLabel* label : view.findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;  // the header picture
            // An indent takes room from the text: 100 pixels of text with an indent of 4 need 104.
            // QLabel reports -1 when no indent is set, and qMax keeps that from shrinking the need
            // to 99.
            const int needed =
                label->fontMetrics().horizontalAdvance(label->text()) + qMax(0, label->indent());
            QVERIFY2(needed <= label->contentsRect().width(), qPrintable(label->objectName()));
            QVERIFY2(label->geometry().right() < view.width(), qPrintable(label->objectName()));
        }
        for (const char* name : {"Memo1", "Memo2"}) {
            QCOMPARE(view.findChild<QPlainTextEdit*>(name)->verticalScrollBar()->maximum(), 0);
        }
    }

private:
    // Declared first and so destroyed last, because the form and the view are both built on it.
    std::unique_ptr<test::FakeUi> ui_;
    std::unique_ptr<Tfrm_over> frm_;
    std::unique_ptr<OverView> view_;
};

QTEST_MAIN(OverViewTest)
#include "over_view_qtest.moc"
