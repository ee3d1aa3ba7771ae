select /*PRG #7317*/ *
  from (
select 0 codigo_empresa,
       '(00) Todas' razao_social
from dual
union all

select codigo_empresa,
       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
from orbex_fis.empresa
where EMPRESA.CODIGO_EMPRESA IN ( SELECT EP.codigo_empresa
                                    FROM orbex.empresas_permitidas EP)
)
order by codigo_empresa, razao_social

 
 
 
 
