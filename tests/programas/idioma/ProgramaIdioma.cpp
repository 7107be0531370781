// A program started as MvltVenta and MvltAdmin start (arrancarPrograma), whose main
// window is what the language test reads: a file dialog on the folder given as
// its argument and a date picker's calendar on 14 December 2026. Once the dialog
// has read the folder it writes, one a line, the modification date it shows of
// each file, the calendar's month and its days' heading, and the system locale's
// decimal separator; then it ends. Pictures of the calendar and of the window go
// to $MVLT_CAPTURAS when it is set.
#include "programas/Arranque.h"

#include "plataforma/ui/DBFecha.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QTableView>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void escribir(const QString& linea) {
    QTextStream salida(stdout);
    salida << linea << Qt::endl;
}

void capturar(QWidget& w, const char* nombre) {
    if (const QString carpeta = qEnvironmentVariable("MVLT_CAPTURAS"); !carpeta.isEmpty())
        w.grab().save(QDir(carpeta).filePath(QStringLiteral("%1_%2.png")
                                                 .arg(QLatin1String(nombre),
                                                      qEnvironmentVariable("LANG", QStringLiteral("sin")))));
}

void leerCalendario(QCalendarWidget& calendario) {
    calendario.setSelectedDate(QDate(2026, 12, 14));
    const auto* mes = calendario.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    escribir(QStringLiteral("mes: ") + (mes ? mes->text() : QString()));
    // The days' heading: the first row of the month's table, Monday first.
    QStringList dias;
    if (const auto* tabla = calendario.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview")))
        for (int columna = 0; columna < tabla->model()->columnCount(); ++columna)
            if (const QString dia = tabla->model()->index(0, columna).data().toString(); !dia.isEmpty()) dias << dia;
    escribir(QStringLiteral("días: ") + dias.join(QLatin1Char(' ')));
    calendario.resize(calendario.sizeHint());
    capturar(calendario, "calendario");
}

}  // namespace

int main(int argc, char** argv) {
    const QString carpeta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    return arrancarPrograma(argc, argv, QStringLiteral("Idioma"), CZULSQL::Programa::Admin, [carpeta] {
        auto ventana = std::make_unique<QWidget>();
        auto* capa = new QVBoxLayout(ventana.get());
        auto* fecha = new plataforma::ui::DBDateTimePicker(ventana.get());
        fecha->editor()->setDate(QDate(2026, 12, 14));
        capa->addWidget(fecha);
        // Qt's own dialog, as the programs' file choices show it.
        auto* dialogo = new QFileDialog(ventana.get(), QStringLiteral("Guardar como PDF"), carpeta);
        dialogo->setOption(QFileDialog::DontUseNativeDialog);
        dialogo->setViewMode(QFileDialog::Detail);
        dialogo->setWindowFlags(Qt::Widget);
        capa->addWidget(dialogo);
        auto* modelo = dialogo->findChild<QFileSystemModel*>();
        if (!modelo) {
            escribir(QStringLiteral("sin modelo de ficheros"));
            return ventana;
        }
        QWidget* v = ventana.get();
        QObject::connect(modelo, &QFileSystemModel::directoryLoaded, v, [=](const QString& leida) {
            if (QDir(leida) != QDir(carpeta)) return;
            const QModelIndex raiz = modelo->index(carpeta);
            for (int fila = 0; fila < modelo->rowCount(raiz); ++fila)
                escribir(QStringLiteral("fecha: ") + modelo->index(fila, 3, raiz).data().toString());
            if (QCalendarWidget* calendario = fecha->editor()->calendarWidget()) leerCalendario(*calendario);
            escribir(QStringLiteral("separador decimal: ") + QLocale::system().decimalPoint());
            capturar(*v, "dialogo");
            QTimer::singleShot(0, v, &QWidget::close);
        });
        dialogo->show();
        ventana->resize(900, 480);
        return ventana;
    });
}
