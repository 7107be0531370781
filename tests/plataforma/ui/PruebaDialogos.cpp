/*
 * Tests the dialog layer in three ways. ScriptedUi answers each box from queues filled beforehand
 * and records every box it handles. Real Qt boxes are driven by a zero-delay timer that acts on
 * the active modal widget once the blocking call has entered its loop. Setting the
 * kDialogsToStderr environment variable makes boxes write one line to standard error and return as
 * if closed. Only one ScriptedUi may exist at a time. The look chosen with setBoxLook is
 * process-wide, so the tests that change it put Desktop back. Answers and the alMostrarse callback
 * must be set up before the call that shows the box.
 */
#include "plataforma/bd/Error.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/Dialogos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFontInfo>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

using namespace plataforma::ui;

namespace {

// A small form opened modally: its opener sets it up before showing it.
class DialogoPrueba : public QDialog {
    Q_OBJECT
public:
    // Set by the opener; the handler in the interception test reads it to show it receives the
    // very dialog passed to execModal.
    QString mesa;
    // Written by the handler and checked afterwards, so a change made inside the handler must
    // reach the caller's object.
    bool aceptada = false;
};

// A second dialog class with no handler registered, used to show that handlers match by class;
// Q_OBJECT gives it its own meta-object, compiled through the moc include at the end.
class OtroDialogo : public QDialog {
    Q_OBJECT
};

// A widget whose handler of a user event throws what it is given.
class Lanzador : public QWidget {
public:
    // Called for each User event; tests set it either to throw or to do nothing. It must be set
    // before such an event arrives, as calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> alRecibir;
    // Counts User events, including those whose handler throws, because it is incremented before
    // alRecibir runs.
    int recibidos = 0;

protected:
    // Other event types go to QWidget so the widget behaves normally; any exception from alRecibir
    // leaves this function and reaches whoever sent the event.
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QWidget::event(e);
        ++recibidos;
        alRecibir();
        return true;
    }
};

}  // namespace

// Three answers are queued and used in order: No, Cancel, Yes. The information message takes none,
// so four entries are recorded.
TEST(ScriptedUi, PreguntasRespondidasYAnotadas) {
    // Set so that a box shown without a title can be checked against the program's display name.
    QApplication::setApplicationDisplayName(QStringLiteral("MvltAdmin"));
    ScriptedUi ui;
    ui.answer(Answer::No);
    ui.answer(Answer::Cancel);
    ui.answer(Answer::Yes);
    // Recorded as shown but consumes no queued answer, which is why askYesNo below still gets No.
    showInformation(QStringLiteral("Datos guardados"));

    EXPECT_EQ(askYesNo(QStringLiteral("¿Borrar la familia?"), QStringLiteral("Familias"), Icon::Warning), Answer::No);
    EXPECT_EQ(askYesNoCancel(QStringLiteral("¿Guardar los cambios?")), Answer::Cancel);
    EXPECT_EQ(askYesNoCancel(QStringLiteral("¿Imprimir?"), QStringLiteral("Ticket")), Answer::Yes);

    ASSERT_EQ(ui.shown().size(), 4u);
    const Shown& mensaje = ui.shown()[0];
    EXPECT_EQ(mensaje.kind, Shown::Kind::Message);
    EXPECT_EQ(mensaje.title, QStringLiteral("MvltAdmin"));  // no title: the program's name
    EXPECT_EQ(mensaje.icon, Icon::Information);
    const Shown& pregunta = ui.shown()[1];
    EXPECT_EQ(pregunta.kind, Shown::Kind::YesNo);
    EXPECT_EQ(pregunta.title, QStringLiteral("Familias"));
    EXPECT_EQ(pregunta.text, QStringLiteral("¿Borrar la familia?"));
    EXPECT_EQ(pregunta.icon, Icon::Warning);
    // askYesNo called without a default records Yes as the default answer.
    EXPECT_EQ(pregunta.byDefault, Answer::Yes);
    EXPECT_EQ(ui.shown()[2].kind, Shown::Kind::YesNoCancel);
    // askYesNoCancel called without an icon records Question.
    EXPECT_EQ(ui.shown()[2].icon, Icon::Question);
    // texts() keeps only the text of each entry, in call order.
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Datos guardados"), QStringLiteral("¿Borrar la familia?"),
                                       QStringLiteral("¿Guardar los cambios?"), QStringLiteral("¿Imprimir?")}));
}

TEST(ScriptedUi, CajaDeEntradaRespondidaYCancelada) {
    ScriptedUi ui;
    ui.answerInput(QStringLiteral("12,50"));
    // nullopt queued here is what the second box returns, as if cancelled.
    ui.answerInput(std::nullopt);
    // The third argument is the box's initial text; the scripted answer replaces it in the result.
    EXPECT_EQ(inputBox(QStringLiteral("Precio"), QStringLiteral("Nuevo precio:"), QStringLiteral("10")),
              std::optional<QString>(QStringLiteral("12,50")));
    EXPECT_EQ(inputBox(QStringLiteral("Precio"), QStringLiteral("Otro precio:")), std::nullopt);
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].kind, Shown::Kind::Input);
    EXPECT_EQ(ui.shown()[0].title, QStringLiteral("Precio"));
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Otro precio:"));
}

// File and folder dialogs take their answers from one shared queue: the first file dialog gets the
// path, the second gets nullopt, and the folder dialog gets the third answer.
TEST(ScriptedUi, DialogosDeFicheroYCarpetaRespondidosYCancelados) {
    ScriptedUi ui;
    ui.answerPath(QStringLiteral("/fotos/ana.bmp"));
    ui.answerPath(std::nullopt);
    ui.answerPath(QStringLiteral("/srv/imagenes"));
    EXPECT_EQ(openFileDialog(QStringLiteral("Seleccionar ruta ..."), QString(), QStringLiteral("Bitmaps (*.bmp)")),
              std::optional<QString>(QStringLiteral("/fotos/ana.bmp")));
    EXPECT_EQ(openFileDialog(QStringLiteral("Logotipo"), QStringLiteral("/fotos"), QStringLiteral("Bitmaps (*.bmp)")),
              std::nullopt);
    EXPECT_EQ(folderDialog(QStringLiteral("Carpeta de imágenes"), QStringLiteral("/srv")),
              std::optional<QString>(QStringLiteral("/srv/imagenes")));
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(ui.shown()[0].kind, Shown::Kind::File);
    EXPECT_EQ(ui.shown()[0].title, QStringLiteral("Seleccionar ruta ..."));
    // For a file dialog the recorded text is the filter; for a folder dialog, as checked below, it
    // is the starting folder.
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Bitmaps (*.bmp)"));
    EXPECT_EQ(ui.shown()[2].kind, Shown::Kind::Folder);
    EXPECT_EQ(ui.shown()[2].text, QStringLiteral("/srv"));
    // A dialog with no answer queued is a fault of the test.
    EXPECT_THROW(folderDialog(QStringLiteral("Carpeta"), QString()), std::logic_error);
}

// askPrinter checks each scripted name against the installed printers; the inner block ends the
// first FakePrinters before the empty list is installed.
TEST(ScriptedUi, ImpresoraElegidaCanceladaONoInstalada) {
    ScriptedUi ui;
    {
        const plataforma::dispositivos::FakePrinters instaladas({QStringLiteral("Oficina"), QStringLiteral("Almacén")});
        ui.answerPrinter(QStringLiteral("Almacén"));
        ui.answerPrinter(std::nullopt);
        ui.answerPrinter(QStringLiteral("Cocina"));
        EXPECT_EQ(askPrinter(QStringLiteral("Oficina")), std::optional<QString>(QStringLiteral("Almacén")));
        EXPECT_EQ(askPrinter(QString()), std::nullopt);
        // "Cocina" is not among the installed printers, so this answer is refused with
        // logic_error.
        EXPECT_THROW(askPrinter(QString()), std::logic_error);  // the script names a printer not offered
        ASSERT_EQ(ui.shown().size(), 3u);
        EXPECT_EQ(ui.shown()[0].kind, Shown::Kind::Printer);
        EXPECT_EQ(ui.shown()[0].title, QStringLiteral("Configurar impresora"));
        // The recorded text lists the installed printers in the order given, one per line.
        EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Oficina\nAlmacén"));
    }
    // Nothing installed: it says so and asks nothing.
    const plataforma::dispositivos::FakePrinters ninguna({});
    // With nothing installed, askPrinter consumes no answer, returns nullopt and records a Message
    // under the printer title.
    EXPECT_EQ(askPrinter(QStringLiteral("Oficina")), std::nullopt);
    ASSERT_EQ(ui.shown().size(), 4u);
    EXPECT_EQ(ui.shown()[3].kind, Shown::Kind::Message);
    EXPECT_EQ(ui.shown()[3].title, QStringLiteral("Configurar impresora"));
}

// onModal registers a handler for one dialog class; the handler's return value becomes execModal's
// result.
TEST(ScriptedUi, ModalInterceptadoPorSuClase) {
    ScriptedUi ui;
    QString vista;
    ui.onModal<DialogoPrueba>([&](DialogoPrueba& d) {
        vista = d.mesa;
        d.aceptada = true;
        return 1;
    });
    DialogoPrueba dialogo;
    dialogo.setWindowTitle(QStringLiteral("Mesa"));
    dialogo.mesa = QStringLiteral("M12");
    EXPECT_EQ(execModal(dialogo), 1);
    EXPECT_EQ(vista, QStringLiteral("M12"));
    EXPECT_TRUE(dialogo.aceptada);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, Shown::Kind::Modal);
    EXPECT_EQ(ui.shown()[0].title, QStringLiteral("Mesa"));
    // endsWith lets the recorded text carry anything before the class name, such as a namespace
    // qualifier.
    EXPECT_TRUE(ui.shown()[0].text.endsWith(QStringLiteral("DialogoPrueba")));

    // By its own class: a dialog of another class has no handler.
    OtroDialogo otro;
    // No handler is registered for OtroDialogo, and one registered for DialogoPrueba does not
    // match it.
    EXPECT_THROW(execModal(otro), std::logic_error);
}

// Every box with nothing queued for it throws logic_error, and the message includes the question's
// text.
TEST(ScriptedUi, LoInesperadoFalla) {
    ScriptedUi ui;
    try {
        askYesNo(QStringLiteral("¿Cerrar la caja?"));
        FAIL() << "a question with no answer queued";
    } catch (const std::logic_error& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("¿Cerrar la caja?")), -1) << e.what();
    }
    EXPECT_THROW(inputBox(QStringLiteral("Precio"), QStringLiteral("Nuevo precio:")), std::logic_error);
    // A queued Cancel cannot answer a Yes/No question, so it is refused.
    ui.answer(Answer::Cancel);  // not an answer to a Yes/No question
    EXPECT_THROW(askYesNo(QStringLiteral("¿Seguro?")), std::logic_error);
    // A second ScriptedUi created while one is alive throws from its constructor.
    EXPECT_THROW(ScriptedUi otro, std::logic_error);  // one at a time
}

TEST(ScriptedUi, SoloUnoActivoYSeRetiraAlAcabar) {
    {
        ScriptedUi primero;
        showError(QStringLiteral("uno"));
        EXPECT_EQ(primero.texts(), QStringList{QStringLiteral("uno")});
    }
    // Creating this one succeeds only because the block above destroyed the first.
    ScriptedUi segundo;  // the first one is gone
    showError(QStringLiteral("dos"));
    EXPECT_EQ(segundo.texts(), QStringList{QStringLiteral("dos")});
    EXPECT_EQ(segundo.shown()[0].icon, Icon::Error);
}

// ---------------------------------------------------------------------------
// The real boxes, answered by pressing their buttons once they are shown.

namespace {

// Runs act on the modal box as soon as its loop runs.
void alMostrarse(std::function<void(QWidget*)> act) {
    // A zero-delay timer fires once control returns to an event loop, which is the loop of the box
    // the caller is about to open. act is copied into the lambda because alMostrarse returns
    // before the lambda runs.
    QTimer::singleShot(0, [act] {
        QWidget* box = QApplication::activeModalWidget();
        // On failure this records the error and returns from the lambda without calling act.
        ASSERT_NE(box, nullptr);
        act(box);
    });
}

// Returns the first button whose text matches exactly, or nullptr; callers that dereference the
// result rely on the button's Spanish text.
QPushButton* boton(QWidget* box, const QString& texto) {
    for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text() == texto) return b;
    return nullptr;
}

}  // namespace

// Each case chooses a question with or without Cancel and a button to press; an empty button name
// means Escape, which gives No without Cancel and Cancel with it.
TEST(CajasReales, BotonesEnEspanol) {
    struct Caso {
        bool conCancelar;
        QString pulsado;  // empty: Escape
        Answer esperada;
    };
    const Caso casos[] = {
        {false, QStringLiteral("Sí"), Answer::Yes},       {false, QStringLiteral("No"), Answer::No},
        {false, QString(), Answer::No},                   {true, QStringLiteral("Sí"), Answer::Yes},
        {true, QStringLiteral("Cancelar"), Answer::Cancel}, {true, QString(), Answer::Cancel},
    };
    for (const Caso& c : casos) {
        QString titulo;
        QStringList botones;
        // Capturing by reference works because the ask call below does not return until the box
        // has closed, after this callback has run.
        alMostrarse([&](QWidget* box) {
            titulo = box->windowTitle();
            for (QPushButton* b : box->findChildren<QPushButton*>()) botones << b->text();
            if (c.pulsado.isEmpty())
                QTest::keyClick(box, Qt::Key_Escape);
            else if (QPushButton* b = boton(box, c.pulsado))
                b->click();
            else {
                // The box is closed anyway so that exec returns and the remaining cases still run.
                ADD_FAILURE() << "no button " << c.pulsado.toStdString();
                box->close();
            }
        });
        const Answer a = c.conCancelar ? askYesNoCancel(QStringLiteral("¿Seguro?"), QStringLiteral("Caja"))
                                       : askYesNo(QStringLiteral("¿Seguro?"), QStringLiteral("Caja"));
        EXPECT_EQ(a, c.esperada) << c.pulsado.toStdString() << " con cancelar " << c.conCancelar;
        EXPECT_EQ(titulo, QStringLiteral("Caja"));
        // Sorted because the order of children need not match the order on screen.
        botones.sort();
        EXPECT_EQ(botones, c.conCancelar ? (QStringList{QStringLiteral("Cancelar"), QStringLiteral("No"),
                                                        QStringLiteral("Sí")})
                                         : (QStringList{QStringLiteral("No"), QStringLiteral("Sí")}));
    }
}

// Each alMostrarse is queued just before the single blocking call it serves, since each timer
// fires once.
TEST(CajasReales, EntradaYMensaje) {
    alMostrarse([](QWidget* box) {
        box->findChild<QLineEdit*>()->setText(QStringLiteral("Terraza"));
        boton(box, QStringLiteral("Aceptar"))->click();
    });
    EXPECT_EQ(inputBox(QStringLiteral("Sala"), QStringLiteral("Nombre:"), QStringLiteral("Salón")),
              std::optional<QString>(QStringLiteral("Terraza")));

    QString inicial;
    alMostrarse([&](QWidget* box) {
        // Reads the edit before cancelling to check that the third argument of inputBox became the
        // initial text.
        inicial = box->findChild<QLineEdit*>()->text();
        boton(box, QStringLiteral("Cancelar"))->click();
    });
    EXPECT_EQ(inputBox(QStringLiteral("Sala"), QStringLiteral("Nombre:"), QStringLiteral("Salón")), std::nullopt);
    EXPECT_EQ(inicial, QStringLiteral("Salón"));

    QString texto;
    alMostrarse([&](QWidget* box) {
        // The cast relies on showError opening a QMessageBox.
        texto = static_cast<QMessageBox*>(box)->text();
        boton(box, QStringLiteral("Aceptar"))->click();
    });
    showError(QStringLiteral("Sin conexión"));
    EXPECT_EQ(texto, QStringLiteral("Sin conexión"));
}

// A touch screen's boxes: every button at least as large as the touch dialogs'
// own (150 × 64) and the text larger; the desktop's boxes stay as they are.
TEST(CajasReales, EnPantallaTactilLosBotonesSonParaUnDedo) {
    // menorBoton starts at 1<<20 on each side so that the first boundedTo yields that button's
    // size; letra starts at 0 and keeps the largest label pixel size.
    struct Medidas {
        QSize menorBoton{1 << 20, 1 << 20};
        int letra = 0;
        QStringList botones;
    };
    // Queues measurement of the next box, then presses the named button to close it.
    const auto medir = [](Medidas& m, const QString& pulsar) {
        alMostrarse([&m, pulsar](QWidget* box) {
            for (QPushButton* b : box->findChildren<QPushButton*>()) {
                // Hidden buttons are skipped so they do not count toward the smallest size.
                if (!b->isVisible()) continue;
                m.menorBoton = m.menorBoton.boundedTo(b->size());
                m.botones << b->text();
            }
            for (QLabel* l : box->findChildren<QLabel*>())
                if (!l->text().isEmpty()) m.letra = std::max(m.letra, QFontInfo(l->font()).pixelSize());
            boton(box, pulsar)->click();
        });
    };
    // Touch runs first and Desktop last, which leaves the desktop look set for the tests that
    // follow.
    for (const BoxLook look : {BoxLook::Touch, BoxLook::Desktop}) {
        const bool tactil = look == BoxLook::Touch;
        SCOPED_TRACE(tactil ? "táctil" : "escritorio");
        setBoxLook(look);
        Medidas mensaje, pregunta, entrada;
        medir(mensaje, QStringLiteral("Aceptar"));
        showMessage(QStringLiteral("No hay lote abierto."), QStringLiteral("Utilidades"));
        medir(pregunta, QStringLiteral("No"));
        EXPECT_EQ(askYesNoCancel(QStringLiteral("¿Anular el ticket?"), QStringLiteral("Caja")), Answer::No);
        medir(entrada, QStringLiteral("Cancelar"));
        EXPECT_EQ(inputBox(QStringLiteral("Sala"), QStringLiteral("Nombre:")), std::nullopt);
        for (const Medidas* m : {&mensaje, &pregunta, &entrada}) {
            ASSERT_FALSE(m->botones.isEmpty());
            // Compared with tactil, so touch boxes must reach 150 × 64 and desktop boxes must not;
            // a 100 × 30 desktop button gives false == false and passes.
            EXPECT_EQ(m->menorBoton.width() >= 150 && m->menorBoton.height() >= 64, tactil)
                << m->botones.join(' ').toStdString() << " " << m->menorBoton.width() << "x"
                << m->menorBoton.height();
            // The same rule for text: at least 20 pixels on touch, under 20 on desktop.
            EXPECT_EQ(m->letra >= 20, tactil) << m->letra;
        }
    }
}

// Enter on the shown question, where a key goes (the focused button, else the
// box): Yes by default, No where the caller says so; in both looks.
TEST(CajasReales, EnterPulsaElBotonPorDefecto) {
    for (const BoxLook look : {BoxLook::Touch, BoxLook::Desktop}) {
        SCOPED_TRACE(look == BoxLook::Touch ? "táctil" : "escritorio");
        setBoxLook(look);
        for (const Answer porDefecto : {Answer::Yes, Answer::No}) {
            alMostrarse([](QWidget* box) {
                // Return goes to the focused button if there is one, otherwise to the box itself.
                QWidget* foco = box->focusWidget() ? box->focusWidget() : box;
                QTest::keyClick(foco, Qt::Key_Return);
            });
            const Answer a = porDefecto == Answer::Yes
                                 ? askYesNo(QStringLiteral("¿Seguro?"), QStringLiteral("Caja"))
                                 : askYesNo(QStringLiteral("¿Anular?"), QStringLiteral("Caja"), Icon::Question, Answer::No);
            EXPECT_EQ(a, porDefecto);
        }
    }
    // Restores the process-wide look, since the loop ended on it anyway but later tests assume
    // Desktop.
    setBoxLook(BoxLook::Desktop);
}

// The combo box opens on the current printer; when that printer is not installed, the first
// installed one is shown, as the third case expects with Oficina.
TEST(CajasReales, ImpresoraConLaActualElegida) {
    const plataforma::dispositivos::FakePrinters instaladas(
        {QStringLiteral("Oficina"), QStringLiteral("Almacén"), QStringLiteral("Recepción")});
    struct Caso {
        QString actual, elegida;  // elegida empty: Cancelar
        QString inicial;
        std::optional<QString> resultado;
    };
    const Caso casos[] = {
        {QStringLiteral("Almacén"), QStringLiteral("Recepción"), QStringLiteral("Almacén"), QStringLiteral("Recepción")},
        {QStringLiteral("Almacén"), QString(), QStringLiteral("Almacén"), std::nullopt},
        {QStringLiteral("Retirada"), QStringLiteral("Oficina"), QStringLiteral("Oficina"), QStringLiteral("Oficina")},
    };
    for (const Caso& c : casos) {
        QString inicial, titulo;
        alMostrarse([&](QWidget* box) {
            titulo = box->windowTitle();
            auto* lista = box->findChild<QComboBox*>();
            inicial = lista->currentText();
            if (c.elegida.isEmpty()) {
                boton(box, QStringLiteral("Cancelar"))->click();
                return;
            }
            // Selects the matching item before Aceptar, so the chosen name is what askPrinter
            // returns.
            lista->setCurrentText(c.elegida);
            boton(box, QStringLiteral("Aceptar"))->click();
        });
        EXPECT_EQ(askPrinter(c.actual), c.resultado) << c.actual.toStdString();
        EXPECT_EQ(inicial, c.inicial);
        EXPECT_EQ(titulo, QStringLiteral("Configurar impresora"));
    }
}

// ---------------------------------------------------------------------------
// Errors thrown by event handlers

TEST(Aplicacion, ElErrorDeUnManejadorSeMuestraYSigue) {
    using plataforma::bd::DatabaseError;
    using plataforma::bd::ErrorKind;
    // For each way of throwing, this gives the text and details the error box must show.
    struct Caso {
        std::function<void()> lanza;
        QString mostrado;
        QString detalles;
    };
    const Caso casos[] = {
        {[] { throw DatabaseError(QStringLiteral("No se puede borrar: hay artículos de la familia")); },
         QStringLiteral("No se puede borrar: hay artículos de la familia"), QString()},
        {[] {
             // An engine error shows the standard message for its kind, while the engine text and
             // the SQL, joined by a newline, go into the details.
             throw DatabaseError::fromEngine(ErrorKind::DiskFull, QStringLiteral("database or disk is full"),
                                             QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS VALUES (1)"));
         },
         plataforma::bd::standardMessage(ErrorKind::DiskFull),
         QStringLiteral("database or disk is full\nINSERT INTO PV_FACTURAS_LINEAS VALUES (1)")},
        {[] { throw std::runtime_error("Conversión no válida: «ñ»"); }, QStringLiteral("Conversión no válida: «ñ»"),
         QString()},
    };
    for (const Caso& c : casos) {
        // A fresh ScriptedUi per case is destroyed at the end of each iteration, so only one
        // exists at a time.
        ScriptedUi ui;
        Lanzador w;
        w.alRecibir = c.lanza;
        QEvent ev(QEvent::User);
        // runShowingErrors returns false when the handler threw and the error was shown, and true
        // when nothing was thrown.
        EXPECT_FALSE(runShowingErrors([&] { QCoreApplication::sendEvent(&w, &ev); }));
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].text, c.mostrado);
        EXPECT_EQ(ui.shown()[0].details, c.detalles);
        EXPECT_EQ(ui.shown()[0].icon, Icon::Error);

        // The program goes on: the next event is delivered as usual.
        w.alRecibir = [] {};
        EXPECT_TRUE(runShowingErrors([&] { QCoreApplication::sendEvent(&w, &ev); }));
        // Both events reached the widget: the one that threw and the one after it.
        EXPECT_EQ(w.recibidos, 2);
        EXPECT_EQ(ui.shown().size(), 1u);
    }
}

// Qt's own dialogs speak Spanish once Qt's translation is installed; without its
// file they stay as Qt writes them and nothing is said.
TEST(Aplicacion, LosTextosDeQtEnEspanolYSinSuFicheroComoEstan) {
    const auto buscarEn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    const auto cancelar = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    // Precondition: no Spanish translator is installed by earlier tests.
    ASSERT_EQ(buscarEn(), QStringLiteral("Look in:"));

    QTemporaryDir vacia;
    // A folder without the file installs nothing and returns nullptr.
    EXPECT_EQ(installQtTranslations(vacia.path()), nullptr);
    EXPECT_EQ(buscarEn(), QStringLiteral("Look in:"));

    // Without an argument it looks in Qt's translations path, which the failure message prints.
    QTranslator* qt = installQtTranslations();
    ASSERT_NE(qt, nullptr) << "qtbase_es en " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
    EXPECT_EQ(buscarEn(), QStringLiteral("Ver en:"));
    EXPECT_EQ(cancelar(), QStringLiteral("Cancelar"));
    // Removed and deleted here so later tests see Qt's English texts again; the caller owns the
    // returned translator.
    QCoreApplication::removeTranslator(qt);
    delete qt;
}

// The details of an error are in a part of the box that opens with a Spanish button.
TEST(CajasReales, LosDetallesVanAparteConSuBotonEnEspanol) {
    QString texto, detalles;
    QStringList rotulos;
    alMostrarse([&](QWidget* box) {
        auto* m = static_cast<QMessageBox*>(box);
        texto = m->text();
        detalles = m->detailedText();
        // Clicking this button toggles its text to "Ocultar detalles..." and back, recorded after
        // each click.
        QPushButton* mostrar = boton(box, QStringLiteral("Mostrar detalles..."));
        ASSERT_NE(mostrar, nullptr);
        mostrar->click();
        rotulos << mostrar->text();
        mostrar->click();
        rotulos << mostrar->text();
        boton(box, QStringLiteral("Aceptar"))->click();
    });
    showError(QStringLiteral("El disco de la base de datos está lleno."), QString(),
              QStringLiteral("database or disk is full\nINSERT INTO X VALUES (1)"));
    EXPECT_EQ(texto, QStringLiteral("El disco de la base de datos está lleno."));
    EXPECT_EQ(detalles, QStringLiteral("database or disk is full\nINSERT INTO X VALUES (1)"));
    EXPECT_EQ(rotulos, (QStringList{QStringLiteral("Ocultar detalles..."), QStringLiteral("Mostrar detalles...")}));
}

// ---------------------------------------------------------------------------
// The seam for automated runs: boxes written to standard error, answered as closed.

namespace {

// Runs f with standard error going to a file; returns what was written.
QString capturarErrorEstandar(const std::function<void()>& f) {
    QTemporaryFile fichero;
    EXPECT_TRUE(fichero.open());
    // Flushed first so that earlier buffered output goes to the real standard error, not to the
    // file.
    std::fflush(stderr);
    // Keeps a copy of descriptor 2, then points descriptor 2 at the temporary file until f
    // returns.
    const int guardado = ::dup(2);
    ::dup2(fichero.handle(), 2);
    f();
    // Flushes what f wrote into the file before descriptor 2 is restored.
    std::fflush(stderr);
    ::dup2(guardado, 2);
    ::close(guardado);
    // Reads from the start, since writing left the position at the end.
    fichero.seek(0);
    return QString::fromUtf8(fichero.readAll());
}

}  // namespace

TEST(CajasEnErrorEstandar, SeEscribenYSeCierranSinEsperar) {
    // With the variable set, each box writes a "title: text" line and returns as if closed: No,
    // Cancel, nullopt, Rejected.
    qputenv(kDialogsToStderr, "stderr");
    // A box that opened would wait for a click: close it and fail.
    QTimer vigia;
    // The watcher runs only while some event loop runs, which happens only if a box actually
    // opened.
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "se abrió una ventana";
            box->close();
        }
    });
    vigia.start(0);
    DialogoPrueba dialogo;
    dialogo.setWindowTitle(QStringLiteral("Mesa"));
    // Printers are installed so that askPrinter writes the list instead of the message for no
    // printers.
    const plataforma::dispositivos::FakePrinters instaladas({QStringLiteral("Oficina"), QStringLiteral("Almacén")});
    const QString escrito = capturarErrorEstandar([&] {
        showError(QStringLiteral("El fichero está vacío."), QStringLiteral("KVO Res"),
                  QStringLiteral("MVLT.mdb: 0 bytes"));
        EXPECT_EQ(askYesNo(QStringLiteral("¿Borrar la familia?"), QStringLiteral("Familias")), Answer::No);
        EXPECT_EQ(askYesNoCancel(QStringLiteral("¿Guardar?"), QStringLiteral("Familias")), Answer::Cancel);
        EXPECT_EQ(inputBox(QStringLiteral("Sala"), QStringLiteral("Nombre:")), std::nullopt);
        EXPECT_EQ(openFileDialog(QStringLiteral("Foto"), QString(), QStringLiteral("Bitmaps (*.bmp)")), std::nullopt);
        EXPECT_EQ(folderDialog(QStringLiteral("Imágenes"), QStringLiteral("/srv")), std::nullopt);
        EXPECT_EQ(execModal(dialogo), QDialog::Rejected);
        EXPECT_EQ(askPrinter(QStringLiteral("Oficina")), std::nullopt);
    });
    qunsetenv(kDialogsToStderr);
    // Details go on their own "Detalles:" line, a modal dialog writes its class name, and printers
    // are joined by a comma here rather than a newline as in the scripted record.
    EXPECT_EQ(escrito, QStringLiteral("KVO Res: El fichero está vacío.\n"
                                      "Detalles: MVLT.mdb: 0 bytes\n"
                                      "Familias: ¿Borrar la familia?\n"
                                      "Familias: ¿Guardar?\n"
                                      "Sala: Nombre:\n"
                                      "Foto: Bitmaps (*.bmp)\n"
                                      "Imágenes: /srv\n"
                                      "Mesa: DialogoPrueba\n"
                                      "Configurar impresora: Oficina, Almacén\n"));

    // A script, when there is one, still answers.
    qputenv(kDialogsToStderr, "stderr");
    {
        // While a ScriptedUi exists, its queued answers take precedence over the standard error
        // mode.
        ScriptedUi ui;
        ui.answer(Answer::Yes);
        EXPECT_EQ(askYesNo(QStringLiteral("¿Seguro?")), Answer::Yes);
    }
    // Unset so later tests get real or scripted boxes again.
    qunsetenv(kDialogsToStderr);
}

#include "PruebaDialogos.moc"
