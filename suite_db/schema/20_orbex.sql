-- ORBEX: the suite's session table, its users and the companies each may
-- see, the roles' password hashes and the error messages shown to users.

-- The host writes the parameters it hands over here ("*BDE*" + name).
CREATE TABLE ORBEX.ORBEX_SESSION (
  NAME             VARCHAR2(100) NOT NULL,
  C_VALUE          VARCHAR2(4000),
  N_VALUE          NUMBER
);

CREATE TABLE ORBEX.USUARIO (
  NOME_USUARIO     VARCHAR2(30)  NOT NULL,
  NOME_COMPLETO    VARCHAR2(80),
  CONSTRAINT PK_USUARIO PRIMARY KEY (NOME_USUARIO)
);

CREATE TABLE ORBEX.USUARIO_EMPRESA (
  NOME_USUARIO     VARCHAR2(30)  NOT NULL,
  CODIGO_EMPRESA   NUMBER(4)     NOT NULL,
  CONSTRAINT PK_USUARIO_EMPRESA PRIMARY KEY (NOME_USUARIO, CODIGO_EMPRESA)
);

-- Password of a role (SET ROLE ... IDENTIFIED BY): PBKDF2-HMAC-SHA256 of the
-- password with the salt, in hexadecimal. The password itself is never stored.
CREATE TABLE ORBEX.FUNCAO_SENHA (
  NOME_FUNCAO      VARCHAR2(30)  NOT NULL,
  SAL              VARCHAR2(64)  NOT NULL,
  ITERACOES        NUMBER(8)     NOT NULL,
  HASH_SENHA       VARCHAR2(128) NOT NULL,
  CONSTRAINT PK_FUNCAO_SENHA PRIMARY KEY (NOME_FUNCAO)
);

-- The suite's message for each error code ("ORA-00001").
CREATE TABLE ORBEX.MENSAGEM_ERRO (
  CODIGO_ERRO      VARCHAR2(10)  NOT NULL,
  MENSAGEM         VARCHAR2(2000) NOT NULL,
  CONSTRAINT PK_MENSAGEM_ERRO PRIMARY KEY (CODIGO_ERRO)
);

-- Texts by which the database engine reports an error that carries no
-- code of its own, and the code they stand for.
CREATE TABLE ORBEX.ERRO_MOTOR (
  TEXTO_MOTOR      VARCHAR2(200) NOT NULL,
  CODIGO_ERRO      VARCHAR2(10)  NOT NULL,
  CONSTRAINT PK_ERRO_MOTOR PRIMARY KEY (TEXTO_MOTOR)
);
