-- ORBEX_FIS, first part: the billing companies and the accounting tables
-- (other tables refer to the companies, so they come first).
CREATE TABLE ORBEX_FIS.EMPRESA (
  CODIGO_EMPRESA   NUMBER(4)     NOT NULL,
  RAZAO_SOCIAL     VARCHAR2(60)  NOT NULL,
  NOME_FANTASIA    VARCHAR2(40),
  CNPJ             VARCHAR2(18),
  CIDADE           VARCHAR2(40),
  UF               CHAR(2),
  LOGOTIPO         BLOB,
  CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)
);

-- Filled by PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA after a failed
-- online posting; the error dialog lists it and then empties it.
CREATE TABLE ORBEX_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA   NUMBER(4),
  DATA             DATE,
  CHAVE            NUMBER(12),
  ESPECIE          VARCHAR2(40),
  DOCUMENTO        VARCHAR2(40),
  DESCRICAO_ERRO   VARCHAR2(4000)
);

-- Postings made by the online accounting procedure.
CREATE TABLE ORBEX_FIS.LANCAMENTO_CONTABIL (
  ID_LANCAMENTO    NUMBER(12)    NOT NULL,
  CODIGO_EMPRESA   NUMBER(4)     NOT NULL,
  DATA             DATE          NOT NULL,
  CHAVE            NUMBER(12)    NOT NULL,
  ESPECIE          VARCHAR2(40)  NOT NULL,
  DOCUMENTO        VARCHAR2(40),
  CONTA_CONTABIL   VARCHAR2(20)  NOT NULL,
  VALOR            NUMBER(15,2)  NOT NULL,
  NOME_USUARIO     VARCHAR2(30),
  CONSTRAINT PK_LANCAMENTO_CONTABIL PRIMARY KEY (ID_LANCAMENTO)
);
