/*
 * Builds the back office's test fixture: the shared module setup runs for the admin program, then
 * the settings receive establishment 1 and desk 1. The other methods add rows to the
 * establishment, desk, user, profile and access tables through the fixture's connection, so each
 * test creates only the rows it needs. Passwords are hashed once per distinct text and reused for
 * the whole run.
 */
#pragma once

#include "soporte/ModuloPrueba.h"

#include "plataforma/claves/Claves.h"

#include <QString>

namespace admin_prueba {

// The back office's data module on a new database of each engine, with the
// workstation's settings: establishment 1 and cash desk 1.
class ModuloAdmin : public soporte::PruebaModulo {
protected:
    CZULSQL::Programa programa() const override { return CZULSQL::Programa::Admin; }

    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        // After a skip or a fatal failure in the base setup there may be no database or settings
        // to write to, so the workstation step is left out.
        if (IsSkipped() || HasFatalFailure()) return;
        ponerPuesto(QStringLiteral("1"), QStringLiteral("1"));
    }

    // The settings' establishment and desk; a null text removes the value.
    void ponerPuesto(const QString& establecimiento, const QString& caja) {
        plataforma::registro::RegistryKey k(reg(), kClaveAjustes, true);
        // Both pairs are handled alike: a null text deletes the value, while any other text, even
        // an empty one, is written as a string.
        for (const auto& [nombre, valor] : {std::pair{QStringLiteral("Establecimiento"), establecimiento},
                                            std::pair{QStringLiteral("Caja"), caja}}) {
            if (valor.isNull())
                k.deleteValue(nombre);
            else
                k.writeString(nombre, valor);
        }
    }

    void insertarPuesto(int establecimiento, const QString& nombreEstab, int caja, const QString& nombreCaja) {
        // Both :n placeholders take the same parameter, so NOMBRE and NOMBRE_ESTAB receive the
        // same text.
        conexion().execute(
            QStringLiteral("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE, NOMBRE_ESTAB) VALUES (:i, :n, :n)"),
            {{QStringLiteral("i"), establecimiento}, {QStringLiteral("n"), nombreEstab}});
        conexion().execute(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE) VALUES (:i, :n)"),
                           {{QStringLiteral("i"), caja}, {QStringLiteral("n"), nombreCaja}});
    }

    // A PV_USUARIOS row; a null activo or admin stays NULL.
    void insertarUsuario(const QString& usuario, const QString& claveGuardada, const QVariant& activo,
                         const QVariant& admin, const QString& perfil = QStringLiteral("Encargado")) {
        // A null variant becomes SQL NULL, true becomes the engine's own true value and false
        // becomes 0, so each engine stores its own boolean form.
        const auto booleano = [&](const QVariant& v) {
            return v.isNull() ? QVariant() : QVariant(v.toBool() ? conexion().trueValue() : 0);
        };
        conexion().execute(QStringLiteral("INSERT INTO PV_USUARIOS (USUARIO, PERFIL, ADMIN_PASSWORD, ACTIVO, "
                                          "USUARIO_ADMIN) VALUES (:u, :p, :c, :a, :ad)"),
                           {{QStringLiteral("u"), usuario},
                            {QStringLiteral("p"), perfil},
                            {QStringLiteral("c"), claveGuardada},
                            {QStringLiteral("a"), booleano(activo)},
                            {QStringLiteral("ad"), booleano(admin)}});
    }

    void insertarAcceso(const QString& perfil, const QString& pantalla, int nivel) {
        conexion().execute(QStringLiteral("INSERT INTO GUAccesoPerfiles (Perfil, Formulario, Acceso) VALUES (:p, :f, :a)"),
                           {{QStringLiteral("p"), perfil}, {QStringLiteral("f"), pantalla}, {QStringLiteral("a"), nivel}});
    }

    void insertarPerfil(const QString& perfil) {
        conexion().execute(QStringLiteral("INSERT INTO GUPerfiles (Perfil, Descripcion) VALUES (:p, :p)"),
                           {{QStringLiteral("p"), perfil}});
    }

    // One hash per password for the whole run: hashing is slow on purpose.
    static QString hash(const QString& clave) {
        // The map is static, so the slow hash runs once per distinct password for the whole run,
        // and later calls return the stored text.
        static std::map<QString, QString> hechos;
        auto it = hechos.find(clave);
        if (it == hechos.end()) it = hechos.emplace(clave, plataforma::claves::hashPassword(clave)).first;
        return it->second;
    }
};

}  // namespace admin_prueba
