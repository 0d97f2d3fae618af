// Layer-internal: the toolkit's own texts (the file dialog, standard buttons)
// in the user's language.
#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>

// Installs the toolkit's translations for locale into the application, from
// where the toolkit keeps them, as Qt programs do; they stay installed as long
// as the result lives. Null when the system has none for that language (the
// texts stay English).
std::unique_ptr<QTranslator> InstallToolkitTranslations(const QLocale& locale);
