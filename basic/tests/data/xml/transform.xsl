<?xml version="1.0"?>
<!-- Writes the parameter and the module code's model ident code. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="ISO-8859-1"/>
  <xsl:param name="lang" select="'none'"/>
  <xsl:template match="/">
    <result lang="{$lang}"><xsl:value-of select="//avee/modelic"/>&#xFC;</result>
  </xsl:template>
</xsl:stylesheet>
