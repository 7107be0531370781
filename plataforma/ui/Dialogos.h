#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <typeindex>
#include <vector>

class QDialog;
class QWidget;

// Every message box, question, input box and modal form of the programs goes
// through these functions, so that a test can answer them from a script and
// read what was shown (ScriptedUi).
namespace plataforma::ui {

enum class Icon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Yes, No, Cancel };

// How the boxes below look: the desktop's own boxes, or boxes for a finger on a
// touch screen, with large buttons and text. One look for the whole program,
// chosen at its start; Desktop until then.
enum class BoxLook { Desktop, Touch };
void setBoxLook(BoxLook look);

// A message box with an OK button. An empty title shows the application's name.
// Details (for support: an engine's text, a statement) go in a part of the box
// the user may open, and to standard error; never in the text.
void showMessage(const QString& text, const QString& title = QString(), Icon icon = Icon::None,
                 const QString& details = QString());
void showInformation(const QString& text, const QString& title = QString());
void showError(const QString& text, const QString& title = QString(), const QString& details = QString());
// Yes / No; returns Answer::Yes or Answer::No (closing the box is No). Enter
// presses the default button: Yes, or No where Enter must not confirm the
// question (`byDefault` Answer::No).
Answer askYesNo(const QString& text, const QString& title = QString(), Icon icon = Icon::Question,
                Answer byDefault = Answer::Yes);
// Yes / No / Cancel; closing the box is Cancel.
Answer askYesNoCancel(const QString& text, const QString& title = QString(), Icon icon = Icon::Question);
// An input box; nothing when cancelled.
std::optional<QString> inputBox(const QString& title, const QString& prompt, const QString& initial = QString());
// A dialog to choose an existing file, starting in folder (empty: the current one),
// showing the files that match filter (as "Bitmaps (*.bmp)"); nothing when cancelled.
std::optional<QString> openFileDialog(const QString& title, const QString& folder, const QString& filter);
// A dialog to choose an existing folder, starting in folder; nothing when cancelled.
std::optional<QString> folderDialog(const QString& title, const QString& folder);
// The printer dialog, titled "Configurar impresora": the user picks one of the
// installed printers (plataforma::dispositivos::installedPrinters), `current`
// selected at first. Returns the printer chosen; nothing when cancelled. With no
// printer installed it says so in a message box and returns nothing.
std::optional<QString> askPrinter(const QString& current);

// Shows a dialog modally and returns its result (QDialog::exec). A test may
// intercept it by the dialog's class: the handler gets the dialog, already set
// up by its opener, and returns the modal result in place of the user.
int execModal(QDialog& dialog);

// What was shown through the functions above.
struct Shown {
    enum class Kind { Message, YesNo, YesNoCancel, Input, Modal, File, Folder, Printer };
    Kind kind;
    QString title;
    QString text;  // the prompt, the class name of a modal dialog, a file dialog's filter, or the printers offered (one a line)
    Icon icon = Icon::None;
    QString details;  // of a message; the folder a file dialog starts in
    Answer byDefault = Answer::Yes;  // of a question: the button Enter presses
};

// A seam for automated runs of the programs: with the environment variable
// MVLT_DIALOGOS=stderr (and no ScriptedUi active) every box above writes
// "title: text" (and its details) to standard error and returns at once as if
// closed: Yes/No gives No, Yes/No/Cancel gives Cancel, an input box, a file and a
// folder dialog and the printer dialog are cancelled and a modal dialog rejected.
inline constexpr const char* kDialogsToStderr = "MVLT_DIALOGOS";

// Answers the functions above from a script while it lives (one at a time).
// Questions take the queued answers in order; with none left a test fails with
// an exception (std::logic_error) naming the unexpected question. Messages are
// only recorded. The printer dialog takes the queued printers in order (a name it
// does not offer is a std::logic_error). Modal dialogs of a class with a handler run the handler;
// others throw std::logic_error.
class ScriptedUi {
public:
    ScriptedUi();
    ~ScriptedUi();
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    void answer(Answer a);                           // for the next question
    // Messages and questions open as real modal boxes, still recorded, to be
    // answered by whatever closes them (keys or clicks sent by the test).
    void showBoxes(bool real);
    void answerInput(std::optional<QString> text);  // for the next input box
    void answerPath(std::optional<QString> path);   // for the next file or folder dialog
    void answerPrinter(std::optional<QString> name);  // for the next printer dialog; nothing cancels it
    template <class Dialog>
    void onModal(std::function<int(Dialog&)> handler) {
        onModalType(typeid(Dialog), [handler](QDialog& d) { return handler(static_cast<Dialog&>(d)); });
    }
    void onModalType(std::type_index type, std::function<int(QDialog&)> handler);

    const std::vector<Shown>& shown() const;
    QStringList texts() const;  // the texts shown, in order

    struct Impl;

private:
    Impl* impl_;
};

}  // namespace plataforma::ui
