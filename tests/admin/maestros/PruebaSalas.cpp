// The rooms window: a new room with its type described and its picture chosen in
// the workstation desk's images folder; a picture dialog cancelled changes nothing.
#include "admin/principal/ModuloAdmin.h"
#include "admin/principal/PrincipalDePrueba.h"

#include "admin/maestros/Formsalas.h"
#include "plataforma/texto/Rutas.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/Imagenes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Shown;

// Only the first character picks the type, in either case: "b" gives "Barra" and "Hotel" is read
// as 'H'. An empty text, an unknown letter, or a leading space as in " B" all fall back to "Sin
// Descripcion".
TEST(Salas, ElTipoPorSuPrimeraLetra) {
    const struct {
        const char* tipo;
        const char* descripcion;
    } casos[] = {{"B", "Barra"}, {"b", "Barra"}, {"S", "Salas / Terrazas/ Mesas"}, {"H", "Hotel / Habitaciones"},
                 {"Hotel", "Hotel / Habitaciones"}, {"X", "Sin Descripcion"}, {"", "Sin Descripcion"}, {" B", "Sin Descripcion"}};
    for (const auto& c : casos)
        EXPECT_EQ(DescripcionTipoSala(QString::fromUtf8(c.tipo)), QString::fromUtf8(c.descripcion)) << c.tipo;
}

// Encodes a solid-colour image of the given size as BMP bytes in memory. Each picture gets its own
// colour and size, so a later check can tell which picture was stored.
QByteArray Bmp(const QColor& color, const QSize& tamano) {
    QImage i(tamano, QImage::Format_RGB32);
    i.fill(color);
    QByteArray b;
    QBuffer buffer(&b);
    buffer.open(QIODevice::WriteOnly);
    i.save(&buffer, "BMP");
    return b;
}

class PruebaSalas : public admin_prueba::ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insertarPerfil(QStringLiteral("Encargado"));
        insertarAcceso(QStringLiteral("Encargado"), QStringLiteral("frmSalas"), 3);
        insertarUsuario(QStringLiteral("Jefa"), hash(QStringLiteral("Clave1")), true, true);
        mdi.entrar(QStringLiteral("Jefa"));
        // The workstation's desk 2 keeps its pictures in a folder of its own, named as
        // the desks name them.
        imagenes = dir.filePath(QStringLiteral("Imagenes/Caja2"));
        ASSERT_TRUE(QDir().mkpath(imagenes));
        QString ruta = imagenes;
        conexion().execute(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, RUTA_IMG) VALUES (1, 'Caja', 'Otra'), "
                                          "(2, 'Barra', :r)"),
                           {{QStringLiteral("r"), ruta.replace(QLatin1Char('/'), QLatin1Char('\\'))}});
        modulo->IdCaja = QStringLiteral("2");
        foto = Bmp(QColor(40, 120, 200), QSize(120, 80));
        // Room 1 has type 'X', which is no type, and a 120x80 picture. Room 2 has type 'H' and no
        // picture. The later tests rely on both rows.
        conexion().execute(QStringLiteral("INSERT INTO PV_SALAS (ID_SALA, Descripción, Tipo, Largo, Ancho, Imagen) "
                                          "VALUES (1, 'Salón', 'X', 400, 600, :i), (2, 'Hotel', 'H', 300, 500, NULL)"),
                           {{QStringLiteral("i"), foto}});
    }
    void TearDown() override {
        delete frmSalas;
        ModuloAdmin::TearDown();
    }

    // Pending events are processed so the window finishes opening before any check reads it.
    TfrmSalas& abrir() {
        AbrirEnMDI(frmSalas, mdi.area);
        QApplication::processEvents();
        return *frmSalas;
    }
    // The column name is concatenated into the SQL text, so it must be a literal column name; only
    // the room number is bound as a parameter.
    QVariant columna(int sala, const QString& c) {
        return conexion().scalar(QStringLiteral("SELECT ") + c + QStringLiteral(" FROM PV_SALAS WHERE ID_SALA = :s"),
                                 {{QStringLiteral("s"), sala}});
    }

    admin_prueba::PrincipalDePrueba mdi;
    QString imagenes;
    QByteArray foto;
};

// A room is keyed by the number typed; its type is told beside the list; its picture
// is chosen in the images folder of the workstation's desk and stored with the row.
TEST_P(PruebaSalas, UnaSalaNuevaConSuImagen) {
    TfrmSalas& v = abrir();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Gestión de Salas"));
    EXPECT_EQ(v.NivelAcceso, 3);
    EXPECT_FALSE(v.BuscarBtn->isEnabled());  // no record search
    EXPECT_FALSE(v.btnBuscarImagen->isEnabled());
    const QString fichero = imagenes + QStringLiteral("/comedor.bmp");
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bmp(QColor(200, 60, 40), QSize(96, 64)));
    }

    v.Nuevo->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
    EXPECT_FALSE(v.DBedtIdSala->isReadOnly());
    EXPECT_TRUE(v.DBImagen->image().isNull());
    v.DBedtIdSala->writeText(QStringLiteral("7"));
    v.DBedtNombre->writeText(QStringLiteral("Comedor"));
    // Emitting activated with the index of "S" stands in for a user choice, which is what
    // refreshes lblTipo.
    Q_EMIT v.DBCBTipo->activated(v.DBCBTipo->findText(QStringLiteral("S")));
    EXPECT_EQ(v.lblTipo->text().trimmed(), QStringLiteral("Salas / Terrazas/ Mesas"));
    v.DBedtAncho->writeText(QStringLiteral("640"));
    v.DBedtLargo->writeText(QStringLiteral("420"));
    ui.answerPath(fichero);
    ASSERT_TRUE(v.btnBuscarImagen->isEnabled());
    v.btnBuscarImagen->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    const Shown& dialogo = ui.shown().front();
    EXPECT_EQ(dialogo.kind, Shown::Kind::File);
    EXPECT_EQ(dialogo.title, QStringLiteral("Seleccionar ruta ..."));
    EXPECT_EQ(dialogo.text, QStringLiteral("Bitmaps (*.bmp)"));
    // Both sides go through cleanPath because the desk's folder was stored with backslashes.
    EXPECT_EQ(QDir::cleanPath(dialogo.details), QDir::cleanPath(imagenes));
    // The picture reaches the control as soon as it is chosen, before the row is accepted.
    EXPECT_EQ(v.DBImagen->image().size(), QSize(96, 64));
    v.Aceptar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);

    EXPECT_EQ(columna(7, QStringLiteral("Descripción")).toString(), QStringLiteral("Comedor"));
    EXPECT_EQ(columna(7, QStringLiteral("Tipo")).toString(), QStringLiteral("S"));
    EXPECT_EQ(columna(7, QStringLiteral("Ancho")).toInt(), 640);
    EXPECT_EQ(columna(7, QStringLiteral("Largo")).toInt(), 420);
    // The colour at (5,5) matches the 96x64 file, not the seeded picture, so it was the chosen
    // file that got stored.
    const QImage guardada = plataforma::ui::decodeImage(columna(7, QStringLiteral("Imagen")).toByteArray());
    EXPECT_EQ(guardada.size(), QSize(96, 64));
    EXPECT_EQ(guardada.pixelColor(5, 5), QColor(200, 60, 40));
}

// The description beside the type follows the record shown; a letter that is no
// type is told as such.
TEST_P(PruebaSalas, ElTipoDeCadaSala) {
    TfrmSalas& v = abrir();
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_SALA"), {1}));
    // Room 1 holds 'X', so the label shows the fallback text.
    EXPECT_EQ(v.lblTipo->text().trimmed(), QStringLiteral("Sin Descripcion"));
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_SALA"), {2}));
    EXPECT_EQ(v.lblTipo->text().trimmed(), QStringLiteral("Hotel / Habitaciones"));
    v.Editar->trigger();
    Q_EMIT v.DBCBTipo->activated(v.DBCBTipo->findText(QStringLiteral("B")));
    EXPECT_EQ(v.lblTipo->text().trimmed(), QStringLiteral("Barra"));
    // After cancelling, the label goes back to the record's stored type, 'H'.
    v.Cancelar->trigger();
    EXPECT_EQ(v.lblTipo->text().trimmed(), QStringLiteral("Hotel / Habitaciones"));
}

// Cancelling the picture dialog, or choosing a file that is no picture, leaves the
// room's picture as it was, also once the row is accepted.
TEST_P(PruebaSalas, SinImagenElegidaNadaCambia) {
    TfrmSalas& v = abrir();
    // The file starts with "BM" but is no valid bitmap, so it can only be rejected when it is
    // decoded.
    const QString roto = imagenes + QStringLiteral("/roto.bmp");
    {
        QFile f(roto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM esto no es un dibujo");
    }
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_SALA"), {1}));
    v.Editar->trigger();
    // The first pass cancels the dialog with an empty answer, and the second picks the broken
    // file. After each pass the record must be unmodified and still show the seeded 120x80
    // picture.
    for (const std::optional<QString>& respuesta : {std::optional<QString>(), std::optional<QString>(roto)}) {
        ui.answerPath(respuesta);
        v.btnBuscarImagen->click();
        EXPECT_FALSE(v.tblPrincipal.modified());
        EXPECT_EQ(v.DBImagen->image().size(), QSize(120, 80));
    }
    EXPECT_EQ(ui.shown().back().kind, Shown::Kind::Message);  // the file that is no picture is told
    v.Aceptar->trigger();
    // The stored bytes must equal the seeded bytes exactly, not just describe a picture of the
    // same size.
    EXPECT_EQ(columna(1, QStringLiteral("Imagen")).toByteArray(), foto);
}

// The TEST_P tests of PruebaSalas only run once the fixture is instantiated, and this macro is
// given the fixture for that.
MVLT_EN_AMBOS_MOTORES(PruebaSalas);

}  // namespace
