/*
 * Each dialog function takes one of three paths. While a ScriptedUi exists, it is the single
 * activeScript: the call is recorded in shown and answered from that script's queues, first in
 * first out, and a call with nothing queued throws std::logic_error. Otherwise, when the
 * environment variable named kDialogsToStderr is "stderr", the call writes its caption and text to
 * standard error and answers No, Cancel, nullopt or Rejected. Otherwise a real Qt dialog runs
 * modally over the active window, with Spanish button texts and the touch look when setBoxLook
 * chose it.
 */
#include "plataforma/ui/Dialogos.h"

#include "plataforma/dispositivos/Impresoras.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextStream>
#include <QTranslator>
#include <algorithm>
#include <deque>
#include <stdexcept>
#include <unordered_map>

namespace plataforma::ui {

struct ScriptedUi::Impl {
    // These queues are consumed in call order, one entry per dialog of their kind; modals instead
    // holds one handler per dialog class, reused on every run.
    std::deque<Answer> answers;
    std::deque<std::pair<bool, QString>> inputs;  // given or cancelled, text
    std::deque<std::optional<QString>> paths;     // for the file and folder dialogs
    std::deque<std::optional<QString>> printers;
    std::unordered_map<std::type_index, std::function<int(QDialog&)>> modals;
    std::vector<Shown> shown;
    // When true, questions and messages are recorded and still shown as real boxes; input, path,
    // printer and modal dialogs are scripted either way.
    bool realBoxes = false;
};

namespace {

// The script answering the boxes while a test runs; none in the programs.
ScriptedUi::Impl* activeScript = nullptr;

BoxLook boxLook = BoxLook::Desktop;

// A box for a finger: buttons as large as the touch dialogs' own, larger text,
// room around them. Applied once the box holds all its parts, just before it shows.
constexpr int kTouchButtonWidth = 150;
constexpr int kTouchButtonHeight = 64;
constexpr int kTouchMargin = 24;

void applyLook(QDialog& box) {
    // The desktop look leaves Qt's own style; the touch look sets a style sheet and, when the
    // dialog has a layout, widens its margins and spacing.
    if (boxLook != BoxLook::Touch) return;
    box.setStyleSheet(QStringLiteral("QLabel, QLineEdit { font-size: 20px; }"
                                     "QPushButton { font-size: 20px; font-weight: bold; min-width: %1px; "
                                     "min-height: %2px; padding: 0 12px; }")
                          .arg(kTouchButtonWidth)
                          .arg(kTouchButtonHeight));
    if (QLayout* layout = box.layout()) {
        layout->setContentsMargins(kTouchMargin, kTouchMargin, kTouchMargin, kTouchMargin);
        layout->setSpacing(kTouchMargin);
    }
}

QString titleOrAppName(const QString& title) {
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::NoIcon;
}

// The seam for automated runs (see kDialogsToStderr).
bool dialogsToStderr() { return qEnvironmentVariable(kDialogsToStderr) == QLatin1String("stderr"); }

void writeToStderr(const QString& caption, const QString& text, const QString& details = QString()) {
    QTextStream err(stderr);
    err << caption << QStringLiteral(": ") << text << Qt::endl;
    if (!details.isEmpty()) err << QStringLiteral("Detalles: ") << details << Qt::endl;
}

// The texts of the message box's own details button, in Spanish.
class BoxTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        // A null result for any other context or text lets Qt try the other translators and then
        // fall back to the source text.
        if (qstrcmp(context, "QMessageBox") != 0) return QString();
        if (qstrcmp(source, "Show Details...") == 0) return QStringLiteral("Mostrar detalles...");
        if (qstrcmp(source, "Hide Details...") == 0) return QStringLiteral("Ocultar detalles...");
        return QString();
    }
};

void installBoxTexts() {
    // The QPointer empties if the translator is deleted, and it is installed again then; otherwise
    // it is installed once, parented to the application object.
    static QPointer<BoxTexts> texts;
    if (texts) return;
    texts = new BoxTexts(QCoreApplication::instance());
    QCoreApplication::installTranslator(texts);
}

[[noreturn]] void unexpected(const char* what, const QString& text) {
    throw std::logic_error(std::string(what) + ": " + text.toStdString());
}

// The next scripted answer to a question; one of `allowed`.
Answer scriptedAnswer(ScriptedUi::Impl& s, const QString& text, std::initializer_list<Answer> allowed) {
    // The answer is taken off the queue before it is checked, so a mismatch both consumes it and
    // throws: Cancel queued for a yes/no question throws.
    if (s.answers.empty()) unexpected("unexpected question", text);
    const Answer a = s.answers.front();
    s.answers.pop_front();
    if (std::find(allowed.begin(), allowed.end(), a) == allowed.end())
        unexpected("scripted answer does not fit the question", text);
    return a;
}

Answer ask(Shown::Kind kind, const QString& text, const QString& title, Icon icon, Answer byDefault = Answer::Yes) {
    const QString caption = titleOrAppName(title);
    const bool withCancel = kind == Shown::Kind::YesNoCancel;
    if (activeScript) {
        // The call is recorded even when a real box follows, with the default answer kept so tests
        // can check it.
        activeScript->shown.push_back({kind, caption, text, icon, QString(), byDefault});
        if (!activeScript->realBoxes)
            return withCancel ? scriptedAnswer(*activeScript, text, {Answer::Yes, Answer::No, Answer::Cancel})
                              : scriptedAnswer(*activeScript, text, {Answer::Yes, Answer::No});
    } else if (dialogsToStderr()) {
        writeToStderr(caption, text);
        // Automated runs answer Cancel where it is offered, and No otherwise, without showing
        // anything.
        return withCancel ? Answer::Cancel : Answer::No;
    }
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* yes = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    QPushButton* cancel = withCancel ? box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole) : nullptr;
    // Yes is the default button unless byDefault is No; Escape means Cancel in a three-button box
    // and No otherwise.
    box.setDefaultButton(byDefault == Answer::No ? no : yes);
    box.setEscapeButton(withCancel ? cancel : no);
    applyLook(box);
    box.exec();
    if (box.clickedButton() == yes) return Answer::Yes;
    // A box closed without a button counts as No when it has no Cancel, and as Cancel when it has
    // one.
    if (box.clickedButton() == no || !withCancel) return Answer::No;
    return Answer::Cancel;
}

}  // namespace

void setBoxLook(BoxLook look) { boxLook = look; }

void showMessage(const QString& text, const QString& title, Icon icon, const QString& details) {
    const QString caption = titleOrAppName(title);
    if (activeScript) {
        activeScript->shown.push_back({Shown::Kind::Message, caption, text, icon, details});
        if (!activeScript->realBoxes) return;
    } else {
        // Outside a script, details always go to standard error too, even when the box is shown
        // afterwards.
        if (dialogsToStderr() || !details.isEmpty()) writeToStderr(caption, text, details);
        if (dialogsToStderr()) return;
    }
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    if (!details.isEmpty()) {
        // Installed only for a box with details, since only the details button uses these texts.
        installBoxTexts();
        box.setDetailedText(details);
    }
    QPushButton* ok = box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    applyLook(box);
    box.exec();
}

void showInformation(const QString& text, const QString& title) { showMessage(text, title, Icon::Information); }

void showError(const QString& text, const QString& title, const QString& details) {
    showMessage(text, title, Icon::Error, details);
}

Answer askYesNo(const QString& text, const QString& title, Icon icon, Answer byDefault) {
    return ask(Shown::Kind::YesNo, text, title, icon, byDefault);
}

Answer askYesNoCancel(const QString& text, const QString& title, Icon icon) {
    return ask(Shown::Kind::YesNoCancel, text, title, icon);
}

std::optional<QString> inputBox(const QString& title, const QString& prompt, const QString& initial) {
    if (activeScript) {
        activeScript->shown.push_back({Shown::Kind::Input, title, prompt, Icon::None, QString()});
        if (activeScript->inputs.empty()) unexpected("unexpected input box", prompt);
        // Input boxes are scripted whatever realBoxes says; a pair whose given is false is a
        // cancelled box and returns nullopt.
        const auto [given, text] = activeScript->inputs.front();
        activeScript->inputs.pop_front();
        if (!given) return std::nullopt;
        return text;
    }
    if (dialogsToStderr()) {
        writeToStderr(title, prompt);
        return std::nullopt;
    }
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(initial);
    box.setOkButtonText(QStringLiteral("Aceptar"));
    box.setCancelButtonText(QStringLiteral("Cancelar"));
    applyLook(box);
    // Cancelling gives nullopt, while an accepted empty text comes back as an empty string.
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

namespace {

// A file or folder dialog: answered by the script, cancelled in automated runs,
// else shown by `show`.
std::optional<QString> pathDialog(Shown::Kind kind, const QString& title, const QString& text,
                                  const QString& details, const std::function<QString()>& show) {
    if (activeScript) {
        activeScript->shown.push_back({kind, title, text, Icon::None, details});
        if (activeScript->paths.empty()) unexpected("unexpected file or folder dialog", title);
        const std::optional<QString> chosen = activeScript->paths.front();
        activeScript->paths.pop_front();
        if (!chosen) return std::nullopt;
        return *chosen;
    }
    if (dialogsToStderr()) {
        writeToStderr(title, text);
        return std::nullopt;
    }
    const QString chosen = show();
    // The Qt dialogs return an empty string when cancelled; it becomes nullopt here.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

}  // namespace

std::optional<QString> openFileDialog(const QString& title, const QString& folder, const QString& filter) {
    // The record keeps the filter as its text and the folder as its details; folderDialog records
    // the folder as its text.
    return pathDialog(Shown::Kind::File, title, filter, folder, [&] {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
    });
}

std::optional<QString> folderDialog(const QString& title, const QString& folder) {
    return pathDialog(Shown::Kind::Folder, title, folder, QString(), [&] {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder);
    });
}

std::optional<QString> askPrinter(const QString& current) {
    const QString title = QStringLiteral("Configurar impresora");
    const QStringList printers = dispositivos::installedPrinters();
    // With no printer installed, an information message goes through showMessage, so a script
    // records it, and nothing is taken from the printer queue.
    if (printers.isEmpty()) {
        showMessage(QStringLiteral("No hay ninguna impresora instalada. Instale una impresora y vuelva a "
                                   "intentarlo."),
                    title, Icon::Information);
        return std::nullopt;
    }
    if (activeScript) {
        activeScript->shown.push_back({Shown::Kind::Printer, title, printers.join(QLatin1Char('\n')), Icon::None, {}});
        if (activeScript->printers.empty()) unexpected("unexpected printer dialog", current);
        const std::optional<QString> chosen = activeScript->printers.front();
        activeScript->printers.pop_front();
        // A scripted nullopt answers as a cancel; a scripted name must be one of the installed
        // printers, or the call throws.
        if (chosen && !printers.contains(*chosen)) unexpected("scripted printer is not offered", *chosen);
        return chosen;
    }
    if (dialogsToStderr()) {
        writeToStderr(title, printers.join(QStringLiteral(", ")));
        return std::nullopt;
    }
    QDialog box(QApplication::activeWindow());
    box.setWindowTitle(title);
    auto* form = new QFormLayout(&box);
    auto* list = new QComboBox(&box);
    list->addItems(printers);
    // An unknown current printer gives index -1, raised to 0 so the first printer is preselected.
    list->setCurrentIndex(std::max<qsizetype>(0, printers.indexOf(current)));
    list->setMinimumWidth(260);
    form->addRow(QStringLiteral("Impresora:"), list);
    auto* buttons = new QDialogButtonBox(&box);
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    form->addRow(buttons);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return list->currentText();
}

int execModal(QDialog& dialog) {
    const QString name = QString::fromLatin1(dialog.metaObject()->className());
    if (activeScript) {
        activeScript->shown.push_back({Shown::Kind::Modal, dialog.windowTitle(), name, Icon::None, QString()});
        // Handlers are found by the dialog's dynamic type, so one registered for a derived dialog
        // class answers when an object of that class is passed as a QDialog; the handler's return
        // becomes the dialog's result.
        const auto it = activeScript->modals.find(std::type_index(typeid(dialog)));
        if (it == activeScript->modals.end()) unexpected("unexpected modal dialog", name);
        return it->second(dialog);
    }
    if (dialogsToStderr()) {
        writeToStderr(dialog.windowTitle(), name);
        // Automated runs reject the dialog without showing it.
        return QDialog::Rejected;
    }
    return dialog.exec();
}

// ---------------------------------------------------------------------------
// ScriptedUi

ScriptedUi::ScriptedUi() {
    // Only one script may exist at a time: a second constructor throws and leaves the first one
    // active.
    if (activeScript) throw std::logic_error("another ScriptedUi is active");
    impl_ = new Impl;
    activeScript = impl_;
}

ScriptedUi::~ScriptedUi() {
    // Clearing the global sends later dialogs back to the stderr or real-dialog paths.
    activeScript = nullptr;
    delete impl_;
}

void ScriptedUi::answer(Answer a) { impl_->answers.push_back(a); }

void ScriptedUi::showBoxes(bool real) { impl_->realBoxes = real; }

void ScriptedUi::answerInput(std::optional<QString> text) {
    // nullopt is stored as (false, empty text), which inputBox returns as a cancel.
    impl_->inputs.emplace_back(text.has_value(), text.value_or(QString()));
}

void ScriptedUi::answerPath(std::optional<QString> path) { impl_->paths.push_back(std::move(path)); }
void ScriptedUi::answerPrinter(std::optional<QString> name) { impl_->printers.push_back(std::move(name)); }

void ScriptedUi::onModalType(std::type_index type, std::function<int(QDialog&)> handler) {
    // A second handler for the same type replaces the first.
    impl_->modals[type] = std::move(handler);
}

const std::vector<Shown>& ScriptedUi::shown() const { return impl_->shown; }

QStringList ScriptedUi::texts() const {
    QStringList out;
    // Each entry's text is the message, question or prompt, the file filter, the folder, the
    // printer list, or the class name of a modal dialog.
    for (const Shown& s : impl_->shown) out << s.text;
    return out;
}

}  // namespace plataforma::ui
