-- Outside REST APIs, their named operations and the exchange log.

CREATE TABLE zelta_mat.integracao_api (
  id_integracao_api  numeric PRIMARY KEY,
  nome               varchar(60) NOT NULL,
  url                varchar(300),
  usuario            varchar(200),
  senha              varchar(200),
  token              varchar(4000),
  validade_token     timestamp(0)
);

-- STORED_PROCEDURE holds the service path of the operation.
CREATE SEQUENCE zelta_mat.sq_integracao_recurso;
CREATE TABLE zelta_mat.integracao_recurso (
  id_integracao_recurso  numeric PRIMARY KEY DEFAULT nextval('zelta_mat.sq_integracao_recurso'),
  id_integracao_api      numeric NOT NULL REFERENCES zelta_mat.integracao_api,
  nome_recurso           varchar(100) NOT NULL,
  stored_procedure       varchar(300),
  frequencia             numeric,
  id_job                 numeric,
  ponteiro_integracao    timestamp(0),
  ultima_mensagem        varchar(200),
  resolve_automatico     numeric(1) DEFAULT 0
);
CREATE UNIQUE INDEX integracao_recurso_nome ON zelta_mat.integracao_recurso (id_integracao_api, upper(nome_recurso));

CREATE SEQUENCE zelta_mat.sq_integracao_log;
CREATE TABLE zelta_mat.integracao_log (
  id_integracao_log      numeric PRIMARY KEY,
  id_integracao_recurso  numeric NOT NULL REFERENCES zelta_mat.integracao_recurso,
  timestamp_log          timestamp(0),
  identificador          varchar(60),
  chave                  varchar(60),
  situacao               varchar(100),
  json_envio             text,
  json_retorno           text,
  mensagem_retorno       text,
  resolve_integracao     numeric(1) DEFAULT 0,
  id_resolve_integracao  numeric
);
CREATE INDEX integracao_log_pendente ON zelta_mat.integracao_log (id_integracao_recurso, identificador, chave)
  WHERE resolve_integracao = 1;
