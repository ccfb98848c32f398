// The Qt side of the Ui seam: filters, default extension, the event guard,
// German message boxes and modal windows.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "platform/errors.h"
#include "platform/qt_ui.h"
#include "tests/support/fake_ui.h"

namespace {

class CountingView : public QWidget, public tz::ViewBase {
public:
    QWidget* widget() override { return this; }
    void sync() override { ++syncs; }
    int syncs = 0;
};

}  // namespace

class QtUiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tz::installGermanTranslations(*qApp); }

    void filtersBecomeQtFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mix") << "Tandorix-Mix (*.tdx)|*.tdx" << "Tandorix-Mix (*.tdx)";
        QTest::newRow("two") << "Tandorix-Datei (*.tdd)|*.tdd|Alle (*.*)|*.*"
                             << "Tandorix-Datei (*.tdd);;Alle (*.*)";
        QTest::newRow("pattern only after the bar") << "Alle|*.*" << "Alle (*.*)";
    }
    void filtersBecomeQtFilters() {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(tz::qtFileFilter(filter.toStdString())), expected);
    }

    void defaultExtensionOnlyWhenTheNameHasNone_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare name") << "/daten/mix" << "/daten/mix.tdx";
        QTest::newRow("has extension") << "/daten/mix.tdx" << "/daten/mix.tdx";
        QTest::newRow("other extension") << "/daten/mix.xml" << "/daten/mix.xml";
        QTest::newRow("dot only in folder") << "/da.ten/mix" << "/da.ten/mix.tdx";
        QTest::newRow("nothing typed") << "" << "";
    }
    void defaultExtensionOnlyWhenTheNameHasNone() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(tz::withDefaultExtension(typed.toStdString(), "tdx")), expected);
    }

    void guardShowsEveryErrorAsAnErrorBox() {
        tz::test::FakeUi ui;
        tz::guarded(nullptr, ui, [] { throw tz::ConversionError("'x' ist kein gültiger Gleitkommawert"); });
        tz::guarded(nullptr, ui, [] { throw std::runtime_error("anders"); });
        bool ran = false;
        tz::guarded(nullptr, ui, [&] { ran = true; });
        QVERIFY(ran);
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
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
            box->button(QMessageBox::No)->click();
        });
        const auto answer = ui.message("Möchten sie wirklich die History löschen?", tz::MsgType::Warning,
                                       tz::MsgButtons::YesNo);
        QCOMPARE(answer, tz::MsgResult::No);
        QCOMPARE(title, QString("Tandorix-Zorezorire"));
        QCOMPARE(text, QString("Möchten sie wirklich die History löschen?"));
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Ja", "Nein"}));
    }

    void showModalWaitsUntilTheWindowCloses() {
        tz::QtUi ui;
        tz::Window window("frm_test");
        CountingView view;
        ui.registerView(window, &view);
        bool wasModalVisible = false;
        QTimer::singleShot(50, [&] {
            wasModalVisible = view.isVisible() && view.windowModality() == Qt::ApplicationModal;
            view.close();
        });
        ui.showModal(window);
        QVERIFY(wasModalVisible);
        QVERIFY(!view.isVisible());
        QCOMPARE(view.syncs, 1);
        ui.windowChanged(window);
        QCOMPARE(view.syncs, 2);
    }

    void boldTextIsWider() {
        tz::QtUi ui;
        const int plain = ui.textWidth("Fischmehl", tz::FontSpec{"Tahoma", 8, false});
        const int bold = ui.textWidth("Fischmehl", tz::FontSpec{"Tahoma", 8, true});
        QVERIFY(plain > 0);
        QVERIFY(bold >= plain);
        QCOMPARE(ui.textWidth("", tz::FontSpec{}), 0);
    }
};

QTEST_MAIN(QtUiTest)
#include "qt_ui_qtest.moc"
