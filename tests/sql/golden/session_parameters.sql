select * from orbex.orbex_session where name like '*BDE*%' order by n_value
