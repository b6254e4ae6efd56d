// The save dialog over Qt's own file dialog (never the desktop's, so that it is the same
// everywhere), modal to the dialog that owns it, labelled in Russian, with Qt's Russian
// translation for the rest of its texts where it is installed.
#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QTranslator>
#include <functional>
#include <memory>
#include <vector>

#include "platform/qt_dialog.h"
#include "platform/qt_handles.h"
#include "platform/qt_input.h"
#include "platform/test_seams.h"
#include "platform/win32.h"

namespace {

struct Filter {
    QString description;
    QString patterns;  // "*.png" or "*.png;*.PNG"
};

// The pairs of texts ended by NULs, the whole ended by a further NUL.
std::vector<Filter> filtersOf(LPCWSTR pairs) {
    std::vector<Filter> filters;
    while (pairs != nullptr && *pairs != L'\0') {
        Filter f;
        f.description = QString::fromWCharArray(pairs);
        pairs += std::wcslen(pairs) + 1;
        f.patterns = QString::fromWCharArray(pairs);
        pairs += std::wcslen(pairs) + 1;
        filters.push_back(f);
    }
    return filters;
}

// Qt reads a filter's patterns from the parentheses at the end of its text.
QString qtFilter(const Filter& f) {
    QString patterns = f.patterns;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (f.description.endsWith(QLatin1Char(')'))) return f.description;
    return f.description + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

// The extension a pattern like "*.png" stands for; empty for any other.
QString extensionOf(const Filter& f) {
    const QString first = f.patterns.section(QLatin1Char(';'), 0, 0);
    if (!first.startsWith(QStringLiteral("*.")) || first.indexOf(QLatin1Char('*'), 1) >= 0)
        return {};
    return first.mid(2);
}

// The default suffix is the chosen type's when the name is accepted, however it was chosen.
class SaveDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;
    std::function<QString(const QString&)> suffixOf;

    void accept() override {
        if (suffixOf) setDefaultSuffix(suffixOf(selectedNameFilter()));
        QFileDialog::accept();
    }
};

QString russian(const char8_t* utf8) {
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8));
}

platform::SaveDialogHook& hook() {
    static platform::SaveDialogHook h;
    return h;
}

// The chosen path into the caller's buffer, with where its name and extension begin.
BOOL giveChosenPath(LPOPENFILENAMEW lpofn, const std::wstring& wide) {
    if (wide.size() + 1 > lpofn->nMaxFile) return FALSE;  // the buffer is too small for it
    std::wmemcpy(lpofn->lpstrFile, wide.c_str(), wide.size() + 1);
    // Both counted in the buffer's own characters.
    const std::size_t name = wide.find_last_of(L'/') + 1;
    const std::size_t dot = wide.find_last_of(L'.');
    lpofn->nFileOffset = WORD(name);
    lpofn->nFileExtension = dot != std::wstring::npos && dot >= name ? WORD(dot + 1) : WORD(0);
    return TRUE;
}

}  // namespace

namespace platform {

void setSaveDialogHook(SaveDialogHook h) {
    hook() = std::move(h);
}

}  // namespace platform

BOOL WINAPI GetSaveFileNameW(LPOPENFILENAMEW lpofn) {
    if (lpofn == nullptr || lpofn->lStructSize != sizeof(OPENFILENAMEW) ||
        lpofn->lpstrFile == nullptr || lpofn->nMaxFile == 0)
        return FALSE;
    platform::qt::releaseCaptureForModal();
    if (hook()) {
        const std::wstring chosen = hook()(*lpofn);
        return chosen.empty() ? FALSE : giveChosenPath(lpofn, chosen);
    }
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr) return FALSE;
    QWidget* owner = nullptr;
    if (const platform::qt::WindowEntry* e = platform::qt::findWindow(lpofn->hwndOwner))
        owner = e->dialog;
    // Qt's own texts of the dialog in Russian, while it is open.
    auto translator = std::make_unique<QTranslator>();
    const bool translated = translator->load(QStringLiteral("qtbase_ru"),
                                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                            QCoreApplication::installTranslator(translator.get());

    const std::vector<Filter> filters = filtersOf(lpofn->lpstrFilter);
    SaveDialog dialog(owner, lpofn->lpstrTitle != nullptr
                                 ? QString::fromWCharArray(lpofn->lpstrTitle)
                                 : russian(u8"Сохранить как"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(lpofn->Flags & OFN_OVERWRITEPROMPT));
    dialog.setLabelText(QFileDialog::LookIn, russian(u8"Папка:"));
    dialog.setLabelText(QFileDialog::FileName, russian(u8"Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, russian(u8"Тип файла:"));
    dialog.setLabelText(QFileDialog::Accept, russian(u8"Сохранить"));
    dialog.setLabelText(QFileDialog::Reject, russian(u8"Отмена"));
    dialog.setWindowModality(Qt::ApplicationModal);
    QStringList names;
    for (const Filter& f : filters) names << qtFilter(f);
    if (!names.isEmpty()) dialog.setNameFilters(names);
    const DWORD index =
        lpofn->nFilterIndex >= 1 && lpofn->nFilterIndex <= filters.size() ? lpofn->nFilterIndex : 1;
    if (!names.isEmpty()) dialog.selectNameFilter(names[int(index) - 1]);
    // A name without an extension takes that of the type chosen, as the platform's dialog gives.
    dialog.suffixOf = [&](const QString& chosen) {
        const qsizetype at = names.indexOf(chosen);
        QString suffix = at >= 0 ? extensionOf(filters[std::size_t(at)]) : QString();
        if (suffix.isEmpty() && lpofn->lpstrDefExt != nullptr)
            suffix = QString::fromWCharArray(lpofn->lpstrDefExt);
        return lpofn->lpstrDefExt != nullptr ? suffix : QString();
    };
    const QString offered = QString::fromWCharArray(lpofn->lpstrFile);
    if (lpofn->lpstrInitialDir != nullptr)
        dialog.setDirectory(QString::fromWCharArray(lpofn->lpstrInitialDir));
    if (!offered.isEmpty()) dialog.selectFile(offered);

    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (translated) QCoreApplication::removeTranslator(translator.get());
    if (!accepted) return FALSE;
    const int chosen = int(names.indexOf(dialog.selectedNameFilter()));
    if (chosen >= 0) lpofn->nFilterIndex = DWORD(chosen + 1);
    return giveChosenPath(lpofn, dialog.selectedFiles().first().toStdWString());
}
