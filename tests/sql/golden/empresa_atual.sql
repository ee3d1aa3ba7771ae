select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA from dual
