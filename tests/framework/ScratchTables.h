/*
 * Drops and refills small tables so that a call starts from known rows, whatever an earlier test
 * left behind. Both functions work on the administrator's connection and then grant zelta_user
 * just the access the tests need. Dropping a table also drops its grants, so these are given again
 * after each rebuild.
 */
#pragma once

#include "support/TestDatabase.h"

// Small tables of this test program's own, in the schema teste_framework, made afresh by the
// administrator and readable (and writable where the test edits) by the module's role.
namespace scratch {

// Codes 12, 112 and 120 share digits, to tell equality from containment, and rows 1 and 2 differ
// in letter case. The doubled quote stores the name O'BRIEN LTDA.
inline void createCustomers()
{
    db::Connection &admin = tmtest::admin();
    admin.executeUnprepared(QStringLiteral(R"(
        CREATE SCHEMA IF NOT EXISTS teste_framework;
        GRANT USAGE ON SCHEMA teste_framework TO zelta_user;
        DROP TABLE IF EXISTS teste_framework.cliente_pesquisa;
        CREATE TABLE teste_framework.cliente_pesquisa (codigo numeric(10) PRIMARY KEY, nome varchar(60), cidade varchar(40));
        INSERT INTO teste_framework.cliente_pesquisa VALUES
          (1, 'ABC COMERCIO', 'Curitiba'), (2, 'abc minusculo', 'Londrina'), (12, 'PADARIA XYZ', 'Maringa'),
          (112, 'MERCADO 12', 'Curitiba'), (120, 'O''BRIEN LTDA', 'Cascavel');
        GRANT SELECT ON teste_framework.cliente_pesquisa TO zelta_user;
    )"));
}

// uso_local refers to local_entrega, so it is dropped first and filled last. Place 3 is in use, so
// the foreign key refuses its deletion, while 1 and 2 can be deleted.
inline void createDeliveryPlaces()
{
    db::Connection &admin = tmtest::admin();
    admin.executeUnprepared(QStringLiteral(R"(
        CREATE SCHEMA IF NOT EXISTS teste_framework;
        GRANT USAGE ON SCHEMA teste_framework TO zelta_user;
        DROP TABLE IF EXISTS teste_framework.uso_local;
        DROP TABLE IF EXISTS teste_framework.local_entrega;
        CREATE TABLE teste_framework.local_entrega (id numeric(10) PRIMARY KEY, descricao varchar(60) NOT NULL);
        CREATE TABLE teste_framework.uso_local (id_local numeric(10) REFERENCES teste_framework.local_entrega);
        INSERT INTO teste_framework.local_entrega VALUES (1, 'Matriz'), (2, 'Depósito'), (3, 'Loja Centro');
        INSERT INTO teste_framework.uso_local VALUES (3);
        GRANT SELECT, INSERT, UPDATE, DELETE ON teste_framework.local_entrega TO zelta_user;
        GRANT SELECT ON teste_framework.uso_local TO zelta_user;
    )"));
}

} // namespace scratch
