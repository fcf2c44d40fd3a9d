-- What the module may do through the group role of its operators: use the
-- plant objects, never change their definitions.
GRANT USAGE ON SCHEMA norda, norda_pcp, norda_pec, norda_ven, norda_fis, norda_mat, norda_rh TO norda_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA
    norda, norda_pcp, norda_pec, norda_ven, norda_fis, norda_mat, norda_rh TO norda_user;
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA
    norda, norda_pcp, norda_pec, norda_ven, norda_fis, norda_mat, norda_rh TO norda_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA
    norda, norda_pcp, norda_pec, norda_ven, norda_fis, norda_mat, norda_rh TO norda_user;
REVOKE CREATE ON SCHEMA public FROM PUBLIC;
