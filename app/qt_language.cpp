/*
 * Keeps at most one Qt translator installed, replacing it on each call.
 */
#include "app/qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace tz {

void useQtTranslations(Language language) {
    // Static because Qt does not take ownership: the translator must outlive this call.
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (language != Language::German) return;
    auto translator = std::make_unique<QTranslator>();
    // On a failed load nothing is installed, so Qt's texts stay English.
    if (!translator->load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
}

}  // namespace tz
