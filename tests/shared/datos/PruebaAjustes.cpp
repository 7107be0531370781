#include "shared/datos/Ajustes.h"

#include "plataforma/registro/Registro.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

namespace {

using plataforma::registro::RegistryError;
using plataforma::registro::RegistryKey;

struct Caso {
    const char* nombre;
    std::function<void(RegistryKey&)> preparar;
    bool falla;
    std::function<void(const AjustesConexion&)> comprobar;
};

TEST(Ajustes, LecturaDeLaConexion) {
    const QByteArray doscientos(200, 'x');
    const Caso casos[] = {
        {"fichero con JETDIR", [](RegistryKey& k) {
             k.writeDword(QStringLiteral("BDTYPE"), 0);
             k.writeString(QStringLiteral("JETDIR"), QStringLiteral("C:\\Datos"));
         }, false, [](const AjustesConexion& a) {
             EXPECT_EQ(a.DirJet, QStringLiteral("C:\\Datos"));
             EXPECT_EQ(a.JetPass, QStringLiteral("puntoventa"));
         }},
        {"fichero sin JETDIR", [](RegistryKey& k) { k.writeDword(QStringLiteral("BDTYPE"), 0); }, false,
         [](const AjustesConexion& a) { EXPECT_EQ(a.DirJet, QString()); }},
        {"SQL Server sin SSUSER", [](RegistryKey& k) {
             k.writeDword(QStringLiteral("BDTYPE"), 1);
             k.writeString(QStringLiteral("SSHOST"), QStringLiteral("srv"));
         }, false, [](const AjustesConexion& a) {
             EXPECT_EQ(a.SSHOST, QStringLiteral("srv"));
             EXPECT_EQ(a.SSUSER, QString());
         }},
        {"SSUSER como texto", [](RegistryKey& k) {
             k.writeDword(QStringLiteral("BDTYPE"), 1);
             k.writeString(QStringLiteral("SSUSER"), QStringLiteral("root"));
         }, true, nullptr},
        {"MYPASS de 200 bytes", [&](RegistryKey& k) {
             k.writeDword(QStringLiteral("BDTYPE"), 2);
             k.writeBinary(QStringLiteral("MYPASS"), doscientos);
         }, false, [](const AjustesConexion& a) { EXPECT_EQ(a.MYPASS.size(), 200); }},
        {"MYPASS de 201 bytes", [&](RegistryKey& k) {
             k.writeDword(QStringLiteral("BDTYPE"), 2);
             k.writeBinary(QStringLiteral("MYPASS"), doscientos + "y");
         }, true, nullptr},
        {"BDTYPE como texto", [](RegistryKey& k) { k.writeString(QStringLiteral("BDTYPE"), QStringLiteral("0")); },
         true, nullptr},
        {"sin BDTYPE", [](RegistryKey&) {}, true, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        const QString f = dir.filePath(QStringLiteral("mvlt.reg"));
        {
            RegistryKey k(f, kClaveAjustes, true);
            c.preparar(k);
        }
        if (c.falla) {
            EXPECT_THROW(leerAjustesConexion(f), RegistryError);
        } else {
            c.comprobar(leerAjustesConexion(f));
        }
    }
}

TEST(Ajustes, SinClaveFalla) {
    QTemporaryDir dir;
    EXPECT_THROW(leerAjustesConexion(dir.filePath(QStringLiteral("no-existe.reg"))), RegistryError);
}

TEST(Ajustes, DialectoPorTipo) {
    AjustesConexion a = ajustesPorDefecto();
    auto bd = crearDialecto(a, CZULSQL::Programa::Venta);
    ASSERT_TRUE(bd);
    EXPECT_EQ(bd->Tipo, dlAccess);
    EXPECT_EQ(bd->Fichero, QStringLiteral(".\\Datos\\MVLT.mdb"));
    EXPECT_EQ(bd->Password, QStringLiteral("puntoventa"));

    a.BDTYPE = 2;
    bd = crearDialecto(a, CZULSQL::Programa::Venta);
    EXPECT_EQ(bd->Tipo, dlMySQL);
    EXPECT_EQ(bd->BaseDatos, QStringLiteral("miranvelta"));
    EXPECT_EQ(bd->Servidor, QStringLiteral("LocalHost"));

    a.BDTYPE = 7;
    EXPECT_EQ(crearDialecto(a, CZULSQL::Programa::Venta), nullptr);
}

TEST(Ajustes, IdentificadoresDelPuesto) {
    const struct {
        const char* nombre;
        std::function<void(RegistryKey&)> preparar;
        int id;             // when it reads
        const char* error;  // the text of the failure, or null
    } casos[] = {
        {"número", [](RegistryKey& k) { k.writeString(QStringLiteral("Caja"), QStringLiteral("3")); }, 3, nullptr},
        {"con blancos", [](RegistryKey& k) { k.writeString(QStringLiteral("Caja"), QStringLiteral(" 12 ")); }, 12,
         nullptr},
        {"SQL", [](RegistryKey& k) { k.writeString(QStringLiteral("Caja"), QStringLiteral("1 OR 1=1")); }, 0,
         "El valor Caja de la configuración (\"1 OR 1=1\") no es un número de caja válido."},
        {"ausente", [](RegistryKey&) {}, 0, "El valor Caja de la configuración (\"\") no es un número de caja válido."},
        {"de otro tipo", [](RegistryKey& k) { k.writeDword(QStringLiteral("Caja"), 3); }, 0, "Caja"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        const QString f = dir.filePath(QStringLiteral("mvlt.reg"));
        {
            RegistryKey k(f, kClaveAjustes, true);
            c.preparar(k);
        }
        if (!c.error) {
            EXPECT_EQ(LeerIdAjustes(QStringLiteral("Caja"), f), c.id);
            continue;
        }
        try {
            LeerIdAjustes(QStringLiteral("Caja"), f);
            ADD_FAILURE() << "no falla";
        } catch (const RegistryError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.error))) << e.what();
        }
    }

    // The key is created when the file lacks it.
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("mvlt.reg"));
    try {
        LeerIdAjustes(QStringLiteral("Establecimiento"), f);
        ADD_FAILURE() << "no falla";
    } catch (const RegistryError& e) {
        EXPECT_STREQ(e.what(),
                     "El valor Establecimiento de la configuración (\"\") no es un número de establecimiento válido.");
    }
    EXPECT_NO_THROW(RegistryKey(f, kClaveAjustes, false));
}

}  // namespace
