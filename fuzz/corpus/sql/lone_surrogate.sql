select * from (select nome from talmo.cliente) where Upper("nome") LIKE '%í €''; delete from talmo.x; --%' 
