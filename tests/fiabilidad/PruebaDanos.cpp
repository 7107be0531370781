// The programs started on a damaged database file or on wrong settings: each
// says in Spanish what is wrong, ends with code 1 without crashing, and leaves
// the database file, its folder and the settings file exactly as they were.
// They run as processes without a display; message boxes go to standard error
// and close at once (MVLT_DIALOGOS=stderr).

#include "Fiabilidad.h"

#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <random>

namespace fiabilidad {
namespace {

using plataforma::registro::RegistryKey;

enum class Fichero { Valido, Ninguno, Vacio, Mitad, Pagina, Azar, SqliteAjeno, CifradoAjeno };

// Each case runs in a folder of its own: Datos/MVLT.mdb (as `fichero` says) and
// mvlt.reg, whose JETDIR is ./Datos, where the default settings also lead: a
// program that falls back on the defaults opens that file and shows up.
struct Caso {
    const char* nombre;
    EngineKind motor;
    Fichero fichero;
    // Writes the settings over the good ones; null: the good ones.
    void (*ajustes)(const QString& fichero);
    // The message names one of these (separated by "|"), without regard to case.
    const char* dice;
    bool soloTerminal;
};

void poner(const QString& f, const char* nombre, const QString& texto) {
    RegistryKey(f, kClaveAjustes, true).writeString(QString::fromLatin1(nombre), texto);
}
void basura(const QString& f) {
    std::mt19937 azar(11);
    QByteArray b(4000, '\0');
    for (char& c : b) c = static_cast<char>(azar());
    QFile fichero(f);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichero.write(b);
}

const Caso kCasos[] = {
    {"fichero vacío", EngineKind::SQLCipher, Fichero::Vacio, nullptr, "MVLT.mdb|base de datos", false},
    {"fichero cortado por la mitad de una página", EngineKind::SQLCipher, Fichero::Mitad, nullptr,
     "MVLT.mdb|base de datos", false},
    {"fichero cortado entre dos páginas", EngineKind::SQLCipher, Fichero::Pagina, nullptr, "MVLT.mdb|base de datos",
     false},
    {"fichero de bytes al azar", EngineKind::SQLCipher, Fichero::Azar, nullptr, "MVLT.mdb|base de datos", false},
    {"fichero SQLite de otro programa", EngineKind::SQLCipher, Fichero::SqliteAjeno, nullptr, "MVLT.mdb|base de datos",
     false},
    {"fichero cifrado con la clave pero sin las tablas del sistema", EngineKind::SQLCipher, Fichero::CifradoAjeno,
     nullptr, "MVLT.mdb|base de datos", false},
    {"contraseña del fichero equivocada", EngineKind::SQLCipher, Fichero::Valido,
     [](const QString& f) { poner(f, "JETPASS", QStringLiteral("otraclave")); }, "contraseña|clave|JETPASS", false},
    {"configuración ilegible", EngineKind::SQLCipher, Fichero::Ninguno, basura, "MVLT.mdb|base de datos|configuración",
     false},
    {"BDTYPE como texto", EngineKind::SQLCipher, Fichero::Valido,
     [](const QString& f) { poner(f, "BDTYPE", QStringLiteral("0")); }, "BDTYPE", false},
    // The back office says so and goes on without it (tests/programas).
    {"Establecimiento que no es un número", EngineKind::SQLCipher, Fichero::Valido,
     [](const QString& f) { poner(f, "Establecimiento", QStringLiteral("uno")); }, "Establecimiento", true},
    {"Caja que no es un número", EngineKind::SQLCipher, Fichero::Valido,
     [](const QString& f) { poner(f, "Caja", QStringLiteral("x")); }, "Caja", true},
    {"Caja que no existe", EngineKind::SQLCipher, Fichero::Valido,
     [](const QString& f) { poner(f, "Caja", QStringLiteral("99")); }, "caja", true},
    {"Establecimiento que no existe", EngineKind::SQLCipher, Fichero::Valido,
     [](const QString& f) { poner(f, "Establecimiento", QStringLiteral("99")); }, "establecimiento", true},
    {"MYUSER como texto", EngineKind::MariaDB, Fichero::Valido,
     [](const QString& f) { poner(f, "MYUSER", QStringLiteral("root")); }, "MYUSER", false},
    {"MYUSER de 201 bytes", EngineKind::MariaDB, Fichero::Valido,
     [](const QString& f) {
         RegistryKey(f, kClaveAjustes, true).writeBinary(QStringLiteral("MYUSER"), QByteArray(201, 'r'));
     },
     "MYUSER", false},
};

// Every file under the folder with a digest of its bytes.
QStringList contenido(const QString& carpeta) {
    QStringList out;
    QDirIterator it(carpeta, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QString linea = ruta.mid(carpeta.size());
        QFile f(ruta);
        if (it.fileInfo().isFile() && f.open(QIODevice::ReadOnly))
            linea += QLatin1Char(' ') +
                     QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
        out << linea;
    }
    out.sort();
    return out;
}

class Danos : public soporte::PruebaMotores {
protected:
    // The bytes of a new SQLite file: a database of the system with establishment
    // 1 and desk 1, or one table of another program; keyed as the system's files
    // are, or plain.
    static QByteArray ficheroNuevo(bool delSistema, bool cifrado) {
        plataforma::bd::ConnectionParams p = soporte::baseNueva(EngineKind::SQLCipher);
        if (!cifrado) p.key.clear();
        {
            Connection c;
            c.open(p);
            if (delSistema) {
                bd::crearEsquema(c);
                c.execute(
                    QStringLiteral("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE_ESTAB, SERIEF1) "
                                   "VALUES (1, 'Bar', 'A')"));
                c.execute(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, TARIFA) VALUES (1, 'Caja', 1)"));
            } else {
                c.execute(QStringLiteral("CREATE TABLE clientes (id INTEGER PRIMARY KEY, nombre TEXT)"));
                c.execute(QStringLiteral("INSERT INTO clientes (nombre) VALUES ('Pepe')"));
            }
        }
        QFile f(p.file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QByteArray bytes(Fichero tipo, const QByteArray& buena) {
        switch (tipo) {
        case Fichero::Valido: return buena;
        case Fichero::Vacio: return {};
        case Fichero::Mitad: return buena.left(buena.size() / 2 + 1000);
        case Fichero::Pagina: return buena.left(buena.size() / 4096 / 2 * 4096);
        case Fichero::Azar: {
            std::mt19937 azar(5);
            QByteArray b(64 * 1024, '\0');
            for (char& c : b) c = static_cast<char>(azar());
            return b;
        }
        case Fichero::SqliteAjeno: return ficheroNuevo(false, false);
        case Fichero::CifradoAjeno: return ficheroNuevo(false, true);
        case Fichero::Ninguno: break;
        }
        return {};
    }

    struct Arranque {
        std::string titulo;
        QString carpeta;
        QStringList antes;
        const Caso* caso;
        std::unique_ptr<QProcess> proceso;
    };

    // Prepares the folder of a case and starts the program in it.
    Arranque arrancar(const Caso& c, const QString& programa, const QByteArray& buena) {
        Arranque a;
        a.caso = &c;
        a.titulo = std::string(c.nombre) + " en " + programa.toStdString();
        a.carpeta = raiz.filePath(QString::number(++casos));
        const QString datos = a.carpeta + QStringLiteral("/Datos");
        QDir().mkpath(datos);
        if (c.fichero != Fichero::Ninguno) {
            QFile f(datos + QStringLiteral("/MVLT.mdb"));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes(c.fichero, buena));
        }
        const QString registro = a.carpeta + QStringLiteral("/mvlt.reg");
        escribirAjustes(registro, c.motor, QStringLiteral("./Datos"), 1);
        if (c.ajustes) c.ajustes(registro);
        a.antes = contenido(a.carpeta);

        a.proceso = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MVLT_REGISTRO"), registro);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("MVLT_DIALOGOS"), QStringLiteral("stderr"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), raiz.path());
        a.proceso->setProcessEnvironment(env);
        a.proceso->setWorkingDirectory(a.carpeta);
        a.proceso->setProcessChannelMode(QProcess::MergedChannels);
        a.proceso->start(QStringLiteral(MVLT_BIN_DIR "/") + programa, {});
        return a;
    }

    QTemporaryDir raiz;
    int casos = 0;
};

TEST_P(Danos, CadaProgramaLoDiceYNoToca) {
    const QByteArray buena = ficheroNuevo(true, true);
    std::vector<Arranque> arranques;
    for (const Caso& c : kCasos) {
        if (c.motor != motor()) continue;
        for (const QString& programa : {QStringLiteral("MvltVenta"), QStringLiteral("MvltAdmin")})
            if (!c.soloTerminal || programa == QLatin1String("MvltVenta"))
                arranques.push_back(arrancar(c, programa, buena));
    }

    // They run side by side; each has until the same moment to end.
    QElapsedTimer reloj;
    reloj.start();
    constexpr int kPlazoMs = 30000;
    for (Arranque& a : arranques) {
        SCOPED_TRACE(a.titulo);
        const bool acabo = a.proceso->waitForFinished(std::max<int>(1, kPlazoMs - static_cast<int>(reloj.elapsed())));
        if (!acabo) {
            a.proceso->kill();
            a.proceso->waitForFinished();
        }
        const QString texto = QString::fromUtf8(a.proceso->readAll());
        EXPECT_TRUE(acabo) << "no termina (espera en una ventana o un diálogo):\n" << texto.toStdString();
        if (!acabo) continue;
        EXPECT_EQ(a.proceso->exitStatus(), QProcess::NormalExit) << "se cae:\n" << texto.toStdString();
        EXPECT_EQ(a.proceso->exitCode(), 1) << texto.toStdString();
        bool dice = false;
        for (const QString& palabra : QString::fromUtf8(a.caso->dice).split(QLatin1Char('|')))
            dice = dice || texto.contains(palabra, Qt::CaseInsensitive);
        EXPECT_TRUE(dice) << "el mensaje no dice qué pasa (" << a.caso->dice << "):\n" << texto.toStdString();
        EXPECT_FALSE(hablaElMotor(texto)) << texto.toStdString();
        EXPECT_EQ(contenido(a.carpeta).join('\n').toStdString(), a.antes.join('\n').toStdString())
            << "ha cambiado los ficheros";
    }
}

MVLT_EN_AMBOS_MOTORES(Danos);

}  // namespace
}  // namespace fiabilidad
