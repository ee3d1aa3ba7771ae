delete orbex.orbex_session where name like '*BDE*%'
