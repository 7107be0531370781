#include "Arranque.h"

#include "plataforma/registro/Registro.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Mdatos.h"

#include <QLocale>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace {

// Qt writes some dates in the system's locale, not in the default one: the file
// dialog's modification dates, for one. On Unix Qt makes that locale once, from the
// LC_* variables of the environment and with its own data, not the C library's, so
// it can be Spanish on a machine that has no Spanish locale installed. The time
// category is read as Spanish and the environment put back at once: the C library,
// the numbers (the data module takes the decimal separator from the system locale)
// and any program started from here keep the machine's.
void ponerFechasDelSistemaEnEspanol() {
    const QList<const char*> otras = {"LC_NUMERIC", "LC_MONETARY", "LC_MESSAGES", "LC_MEASUREMENT", "LC_COLLATE"};
    std::vector<std::pair<const char*, std::optional<QByteArray>>> antes;
    for (const char* v : QList<const char*>{"LC_ALL", "LC_TIME"} + otras)
        antes.emplace_back(v, qEnvironmentVariableIsSet(v) ? std::optional(qgetenv(v)) : std::nullopt);

    // LC_ALL would rule the time as well: each other category takes its value.
    if (const QByteArray todas = qgetenv("LC_ALL"); !todas.isEmpty()) {
        for (const char* v : otras) qputenv(v, todas);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "es_ES.UTF-8");
    (void)QLocale::system();  // Qt reads the environment now, once

    for (const auto& [variable, valor] : antes) {
        if (valor)
            qputenv(variable, *valor);
        else
            qunsetenv(variable);
    }
}

}  // namespace

void ponerIdiomaDelPrograma() {
    ponerFechasDelSistemaEnEspanol();
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

int arrancarPrograma(int argc, char** argv, const QString& titulo, CZULSQL::Programa programa,
                     const std::function<std::unique_ptr<QWidget>()>& crearVentanaPrincipal) {
    ponerIdiomaDelPrograma();
    plataforma::ui::Application app(argc, argv);
    // The title names the message boxes; no display name, which Qt would append
    // to every window's caption.
    QApplication::setApplicationName(titulo);
    // The terminal's boxes are answered with a finger, as its own dialogs are.
    if (programa == CZULSQL::Programa::Venta) plataforma::ui::setBoxLook(plataforma::ui::BoxLook::Touch);

    // Everything up to the event loop in one place: what fails is shown once and
    // the program ends with exit code 1.
    std::unique_ptr<QWidget> ventana;
    const bool arrancado = plataforma::ui::runShowingErrors([&] {
        // The data module exists before any window; it reports its own failures.
        new TModDatos(&app, programa);
        if (!ModDatos->Conectado()) return;
        // The terminal cannot work without its establishment and desk: both ids
        // reach SQL as numbers only. The back office reads them in its main window.
        if (programa == CZULSQL::Programa::Venta) {
            LeerIdAjustes(QStringLiteral("Establecimiento"));
            LeerIdAjustes(QStringLiteral("Caja"));
        }
        ventana = crearVentanaPrincipal();
        // A window that names itself keeps its caption.
        if (ventana->windowTitle().isEmpty()) ventana->setWindowTitle(titulo);
        ventana->show();
    });
    if (!arrancado || !ventana) return 1;
    return app.exec();
}
