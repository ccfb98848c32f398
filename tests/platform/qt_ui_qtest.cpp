// The Qt side of the Ui seam: the event guard,
// German message boxes and modal windows.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "platform/errors.h"
#include "platform/qt_ui.h"
#include "tests/support/fake_ui.h"

namespace {

// A window that counts its syncs and whose closing handler can be swapped. It makes run public, so
// that a test can put a handler through the guard directly.
class CountingView : public QWidget, public tz::ViewBase {
public:
    explicit CountingView(tz::Ui& ui) : ViewBase(ui) {}
    using ViewBase::run;
    QWidget* widget() override { return this; }
    void sync() override { ++syncs; }
    int syncs = 0;
    // Starts as an empty lambda, because calling an unset std::function would throw.
    std::function<void()> onClose = [] {};

protected:
    void closeEvent(QCloseEvent* event) override {
        // The event is accepted after the handler has run, so a failing handler does not keep the
        // window open.
        runClosing(onClose);
        event->accept();
    }
};

}  // namespace

class QtUiTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots; the German button texts checked below rely on
    // it.
    void initTestCase() { tz::useQtTranslations(tz::Language::German); }

    void guardShowsEveryErrorAsAnErrorBox() {
        tz::test::FakeUi ui;
        CountingView view(ui);
        view.run([] { throw tz::ConversionError("'x' ist kein gültiger Gleitkommawert"); });
        view.run([] { throw std::runtime_error("anders"); });
        // Shows that a handler still runs normally after two others have failed.
        bool ran = false;
        view.run([&] { ran = true; });
        QVERIFY(ran);
        // The window shows the logic's state after every handler, failed or not.
        QCOMPARE(view.syncs, 3);
        QCOMPARE(ui.messages.size(), std::size_t(2));
        QCOMPARE(ui.messages[0].text, std::string("'x' ist kein gültiger Gleitkommawert"));
        QCOMPARE(ui.messages[0].type, tz::MsgType::Error);
        QCOMPARE(ui.messages[0].buttons, tz::MsgButtons::Ok);
        // A library's own text never reaches the user.
        QCOMPARE(ui.messages[1].text, std::string(tz::kInternalError));
    }

    void messageBoxSpeaksGermanAndReturnsTheAnswer() {
        tz::QtUi ui;
        QString title, text;
        QStringList buttons;
        // The message call blocks until the box is answered, so the timer is set beforehand and
        // fires inside the box's own event loop. It must read the texts before the click, which
        // ends the box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            // The ampersand marks the shortcut letter and is not part of the visible word.
            for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
            box->button(QMessageBox::No)->click();
        });
        const auto answer = ui.message("Möchten sie wirklich die History löschen?",
                                       tz::MsgType::Warning, tz::MsgButtons::YesNo);
        QCOMPARE(answer, tz::MsgResult::No);
        QCOMPARE(title, QString("Tandorix-Zorezorire"));
        QCOMPARE(text, QString("Möchten sie wirklich die History löschen?"));
        // Button order depends on the platform's style, so the texts are sorted before comparing.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Ja", "Nein"}));
    }

    void showModalWaitsUntilTheWindowCloses() {
        tz::QtUi ui;
        tz::Window window("frm_test");
        CountingView view(ui);
        // Ties the logical window to its widget; showModal is given only the former.
        ui.registerView(window, &view);
        bool wasModalVisible = false;
        // Visibility and modality can only be observed while showModal is waiting, so they are
        // noted in the timer just before it closes the window.
        QTimer::singleShot(50, [&] {
            wasModalVisible = view.isVisible() && view.windowModality() == Qt::ApplicationModal;
            view.close();
        });
        ui.showModal(window);
        QVERIFY(wasModalVisible);
        QVERIFY(!view.isVisible());
        // Showing the window synced it once; the change notice below adds the second sync.
        QCOMPARE(view.syncs, 1);
        ui.windowChanged(window);
        QCOMPARE(view.syncs, 2);
    }

    // The window closes; its closing's error reaches the opener, not a message box.
    void closingErrorOfAModalWindowIsThrownToTheOpener() {
        tz::QtUi ui;
        tz::Window window("frm_test");
        CountingView view(ui);
        view.onClose = [] { throw tz::FileWriteError("In x kann nicht geschrieben werden"); };
        ui.registerView(window, &view);
        QTimer::singleShot(50, [&] { view.close(); });
        QString thrown;
        try {
            // The handler fails inside a close event, yet the exception must come out of this
            // call, where the opener can catch it.
            ui.showModal(window);
        } catch (const tz::FileWriteError& e) {
            thrown = QString::fromStdString(e.what());
        }
        QCOMPARE(thrown, QString("In x kann nicht geschrieben werden"));
        QVERIFY(!view.isVisible());
        // Shown again, it closes cleanly: the error was thrown once.
        view.onClose = [] {};
        // The timer fires only once, so the second showing needs a new one or it would wait
        // forever.
        QTimer::singleShot(50, [&] { view.close(); });
        ui.showModal(window);
        QVERIFY(!view.isVisible());
    }

    void boldTextIsWider() {
        tz::QtUi ui;
        const int plain = ui.textWidth("Fischmehl", tz::FontSpec{"Tahoma", 8, false});
        const int bold = ui.textWidth("Fischmehl", tz::FontSpec{"Tahoma", 8, true});
        QVERIFY(plain > 0);
        // Equal widths pass too, since the installed fonts decide how much wider bold turns out.
        QVERIFY(bold >= plain);
        QCOMPARE(ui.textWidth("", tz::FontSpec{}), 0);
    }
};

// The test class with Q_OBJECT is defined in this source file, so its moc output has to be
// included here, after the class.
QTEST_MAIN(QtUiTest)
#include "qt_ui_qtest.moc"
