/*
 * Builds the bytes sent to the pole display and reads the weight out of the scale's frames,
 * choosing by protocol. Each display text goes through CaracteresVisor before its command prefix
 * is added, so only the prefix can act as a control sequence. The scale helpers tell the two scale
 * protocols apart with a single comparison, so Ninguno falls to one side of it.
 */
#include "venta/nucleo/ComandosDispositivos.h"

#include "plataforma/texto/CodePages.h"
#include "plataforma/texto/Texto.h"

namespace {

constexpr int kLineaAedex = 20;
constexpr int kVisorCompleto = 40;

}  // namespace

// ---- Pole display ---------------------------------------------------------------------------

QByteArray CaracteresVisor(const QString& texto, int maximo) {
    // The cut to maximo happens after the conversion, so the limit counts display bytes, not
    // QString characters.
    QByteArray bytes = plataforma::texto::toCp858(texto).left(maximo);
    for (char& c : bytes)
        if ((c >= 0 && c < 0x20) || c == 0x7F) c = '?';
    return bytes;
}

// Aedex commands end in CR and cut a single line to 20 bytes; Epson commands carry up to 40 bytes
// after their fixed prefix.
QByteArray ComandoTextoVisor(ProtocoloVisor protocolo, OrdenVisor orden, const QString& texto) {
    switch (protocolo) {
    case ProtocoloVisor::Aedex:
        switch (orden) {
        case OrdenVisor::Linea1: return "!#1" + CaracteresVisor(texto, kLineaAedex) + '\r';
        case OrdenVisor::Linea2: return "!#2" + CaracteresVisor(texto, kLineaAedex) + '\r';
        case OrdenVisor::TextoCompleto: return "!#4" + CaracteresVisor(texto, kVisorCompleto) + '\r';
        }
        break;
    case ProtocoloVisor::Epson:
        switch (orden) {
        case OrdenVisor::Linea1: return QByteArrayLiteral("\x0B\x18") + CaracteresVisor(texto, kVisorCompleto);
        case OrdenVisor::Linea2:
            return QByteArrayLiteral("\x0B\x1F\x24\x01\x02\x18") + CaracteresVisor(texto, kVisorCompleto);
        case OrdenVisor::TextoCompleto:
            return QByteArrayLiteral("\x0B\x1F\x45\x01\x18") + CaracteresVisor(texto, kVisorCompleto);
        }
        break;
    // Ninguno and any case not matched fall through to the empty result, which VisorCaja::enviar
    // does not write.
    case ProtocoloVisor::Ninguno: break;
    }
    return {};
}

QByteArray ComandoHoraVisor(ProtocoloVisor protocolo, QTime hora) {
    switch (protocolo) {
    case ProtocoloVisor::Aedex:
        // Hour and minute are zero-padded to two digits: 08:05 gives "!#508:05" followed by CR.
        return "!#5" + QStringLiteral("%1:%2").arg(hora.hour(), 2, 10, QLatin1Char('0')).arg(hora.minute(), 2, 10, QLatin1Char('0')).toLatin1() + '\r';
    case ProtocoloVisor::Epson: {
        // Epson takes the hour and minute as raw byte values, not digits: 08:05 appends bytes 8
        // and 5.
        QByteArray b = QByteArrayLiteral("\x1F\x54");
        b.append(static_cast<char>(hora.hour()));
        b.append(static_cast<char>(hora.minute()));
        return b;
    }
    case ProtocoloVisor::Ninguno: break;
    }
    return {};
}

QByteArray ComandoInicioVisor(ProtocoloVisor protocolo) {
    // Only Epson has a start command; every other protocol gets an empty array.
    return protocolo == ProtocoloVisor::Epson ? QByteArrayLiteral("\x1F\x03") : QByteArray();
}

// ---- Weighing scale -------------------------------------------------------------------------

char PeticionPeso(ProtocoloBascula protocolo) { return protocolo == ProtocoloBascula::MicroDisseny ? '$' : '\x16'; }

// Ninguno shares COMPUTER SET's end byte and request byte, though LeerPeso returns before using
// them for Ninguno.
char FinTramaPeso(ProtocoloBascula protocolo) { return protocolo == ProtocoloBascula::MicroDisseny ? '\x04' : '\x03'; }

bool ByteTrasFinTrama(ProtocoloBascula protocolo) { return protocolo == ProtocoloBascula::MicroDisseny; }

QString PesoDeTrama(ProtocoloBascula protocolo, const QByteArray& trama) {
    // Only COMPUTER SET skips the first two characters; Ninguno and MICRO DISSENY parse the whole
    // frame.
    const QByteArray campo = (protocolo == ProtocoloBascula::ComputerSet ? trama.mid(2) : trama).trimmed();
    // A sign and at most nine digits: a whole number of grams that an int holds.
    const qsizetype signo = campo.startsWith('-') || campo.startsWith('+') ? 1 : 0;
    const qsizetype cifras = campo.size() - signo;
    // A lone sign, an empty field or more than nine digits gives an empty result; nine digits
    // still fit an int.
    if (cifras < 1 || cifras > 9) return {};
    for (qsizetype i = signo; i < campo.size(); ++i)
        if (campo.at(i) < '0' || campo.at(i) > '9') return {};
    // Grams become kilograms in SQL number form: "  1250 " gives 1250 * 0.001, "1.25".
    return plataforma::texto::sqlNumber(campo.toInt() * 0.001);
}
