// The programs speak Spanish whatever the machine's locale: their start makes
// Spanish (Spain) the locale of every widget, so a date picker's calendar names the
// months and the days in Spanish, and Qt's file dialog writes its files' dates in
// Spanish, also on a machine with no Spanish locale installed; the numbers of the
// system's locale stay the machine's. Run as the programs start, through their
// start function (tests/programas/idioma), under each machine's settings.
#include "Procesos.h"

#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/registro/Registro.h"
#include "shared/datos/Ajustes.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace {

TEST(Idioma, ElArranquePoneElEspanolAunqueLaMaquinaNoLoTenga) {
    // A workstation on a desktop database, and a folder with one file for the dialog.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Datos")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Informes")));
    {
        plataforma::bd::ConnectionParams p;
        p.file = dir.filePath(QStringLiteral("Datos/MVLT.mdb"));
        p.key = kJetPassPorDefecto;
        p.create = true;
        plataforma::bd::Connection c;
        c.open(p);
        bd::crearEsquema(c);
    }
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));
    {
        plataforma::registro::RegistryKey k(registro, programas::kClave, true);
        k.writeDword(QStringLiteral("BDTYPE"), 0);
        k.writeString(QStringLiteral("JETDIR"), QStringLiteral("./Datos"));
        k.writeString(QStringLiteral("Establecimiento"), QStringLiteral("1"));
    }
    const QDateTime guardado(QDate(2026, 12, 15), QTime(22, 30, 6));
    {
        QFile informe(dir.filePath(QStringLiteral("Informes/cierre.pdf")));
        ASSERT_TRUE(informe.open(QIODevice::WriteOnly));
        ASSERT_TRUE(informe.setFileTime(guardado, QFileDevice::FileModificationTime));
    }
    const QString fecha = QLocale(QLocale::Spanish, QLocale::Spain).toString(guardado, QLocale::ShortFormat);

    const struct {
        const char* maquina;
        QList<QPair<QString, QString>> entorno;
        const char* separador;  // the machine's decimal separator
    } casos[] = {
        {"C", {{"LANG", "C"}, {"LC_ALL", ""}, {"LC_TIME", ""}, {"LC_NUMERIC", ""}}, "."},
        {"inglés", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}, {"LC_TIME", ""}, {"LC_NUMERIC", ""}}, "."},
        {"alemán", {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}, {"LC_TIME", ""}, {"LC_NUMERIC", ""}}, ","},
        {"todo en inglés (LC_ALL)", {{"LANG", "C"}, {"LC_ALL", "en_US.UTF-8"}}, "."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.maquina);
        const programas::Salida s = programas::ejecutar("mvlt_prueba_idioma", registro, dir.path(),
                                                        {dir.filePath(QStringLiteral("Informes"))}, 60000, {},
                                                        c.entorno);
        const std::string texto = s.texto.toStdString();
        EXPECT_EQ(s.codigo, 0) << texto;
        EXPECT_TRUE(s.texto.contains(QStringLiteral("fecha: ") + fecha + QLatin1Char('\n'))) << fecha.toStdString()
                                                                                            << "\n" << texto;
        EXPECT_TRUE(s.texto.contains(QStringLiteral("mes: diciembre\n"))) << texto;
        EXPECT_TRUE(s.texto.contains(QStringLiteral("días: lun mar mié jue vie sáb dom\n"))) << texto;
        EXPECT_TRUE(s.texto.contains(QStringLiteral("separador decimal: ") + QLatin1String(c.separador) +
                                     QLatin1Char('\n')))
            << texto;
    }
}

}  // namespace
