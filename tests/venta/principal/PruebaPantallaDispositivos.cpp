// The pole display and the scale of a desk as the main screen drives them, on a
// pseudo-terminal.
#include "../nucleo/TramasEsperadas.h"
#include "soporte/ModuloPrueba.h"
#include "soporte/Pseudoterminal.h"

#include "plataforma/registro/Registro.h"
#include "shared/datos/Ajustes.h"
#include "venta/principal/Kvoresmain.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

namespace {

using namespace std::chrono_literals;
using tramas::esperado;
using tramas::hex;

// A desk whose display is on a pseudo-terminal (COM 4 through PUERTO4) and
// shares it with the scale: the main screen's start, a weighed article, the
// thank-you text after a sale, the idle text and the clear, as the line carries
// them.
class PantallaConDispositivos : public soporte::PruebaModulo {
protected:
    void TearDown() override {
        pantalla.reset();  // before the data module
        soporte::PruebaModulo::TearDown();
    }
    void sql(const QString& s) { conexion().execute(s); }
    std::unique_ptr<TfrmKVOMain> pantalla;
};

TEST_P(PantallaConDispositivos, VisorYBasculaEnUnPuerto) {
    DatosKVO = TDatosKVO();
    DatosTicket = TDatosTicket();
    const QString si = BD->BooleanoSQL(true);
    sql(QStringLiteral("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE_ESTAB, SERIEF1) "
                       "VALUES (1, 'Casa Pepe', 'A')"));
    sql(QStringLiteral("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, CODIGO, PORCENTAJE) VALUES (1, 'G', 10)"));
    sql(QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE_KVO, ID_IMPUESTO, PRECIO_1, PESAJE) "
                       "VALUES (5, 'Queso', 1, 20, %1)")
            .arg(si));
    sql(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, TARIFA, RUTA_IMG, BASCULA, PUERTO_BASCULA, "
                       "PROTOCOLO_BASCULA, VISOR, PUERTO_VISOR, PROTOCOLO_VISOR, TEXTO_VISOR, TIEMPO_VISOR) "
                       "VALUES (1, 'Barra', 1, '', %1, 'COM 4', 'COMPUTER SET', %1, 'COM 4', 'AEDEX', "
                       "'Bienvenidos', '10')")
            .arg(si));
    soporte::Pseudoterminal pty;
    {
        plataforma::registro::RegistryKey k(reg(), kClaveAjustes, true);
        k.writeString(QStringLiteral("Establecimiento"), QStringLiteral("1"));
        k.writeString(QStringLiteral("Caja"), QStringLiteral("1"));
        k.writeString(QStringLiteral("PUERTO4"), pty.ruta());
    }
    soporte::Pseudoterminal::Responder linea(
        pty, [](char b) { return b == '\x16' ? QByteArrayLiteral("ST00350\x03") : QByteArray(); });
    auto recibido = [&linea](int n, std::chrono::milliseconds limite = 5s) { return hex(linea.siguientes(n, limite)); };

    pantalla = std::make_unique<TfrmKVOMain>(nullptr, reg());
    EXPECT_FALSE(pantalla->VisorApagado());
    EXPECT_FALSE(pantalla->ErrorBascula());
    EXPECT_EQ(pantalla->TimerVisor->interval(), 10000);
    // The display's clock shows the real time: only its form is known.
    EXPECT_EQ(recibido(6), esperado("1B 3D 02 '!#5'"));
    EXPECT_EQ(QString::fromStdString(recibido(5)).replace(QRegularExpression(QStringLiteral("3[0-9]")), QStringLiteral("3n")),
              QStringLiteral("3n 3n 3A 3n 3n"));
    EXPECT_EQ(recibido(16), esperado("0D '!#4Bienvenidos' 0D"));

    DatosKVO.IdUsuario = QStringLiteral("1");
    DatosKVO.IdLote = QStringLiteral("1");
    pantalla->NuevoTicket();
    ASSERT_NE(DatosTicket.IdFacturaNum, 0);
    pantalla->AgregarArticulo(5);
    EXPECT_EQ(pantalla->PanelEstado(10)->text(), QStringLiteral(" 0.35 x 22,00= 7,70€"));
    EXPECT_EQ(recibido(56), esperado("1B 3D 01 '!' 16 1B 3D 02 '!#1Queso' 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 0D "
                                     "'!#2' 20 '0.35' 20 'x' 20 '22,00=' 20 '7,70' D5 0D"));
    EXPECT_TRUE(pantalla->TimerVisor->isActive());

    pantalla->TimerFinVentaTimer();
    EXPECT_EQ(recibido(45),
              esperado("'!#1******' 20 'Gracias' 20 '*****' 0D '!#2' 20 20 20 20 'por' 20 'su' 20 'visita' 0D"));
    EXPECT_EQ(pantalla->PanelEstado(9)->text(), QStringLiteral("****** Gracias *****"));
    pantalla->TimerVisorTimer();
    EXPECT_FALSE(pantalla->TimerVisor->isActive());
    pantalla->BorrarVisor();
    recibido(9);  // the time
    EXPECT_EQ(recibido(16), esperado("'!#4Bienvenidos' 0D 0C"));
    EXPECT_EQ(recibido(1, 50ms), "");
}

MVLT_EN_AMBOS_MOTORES(PantallaConDispositivos);

}  // namespace
