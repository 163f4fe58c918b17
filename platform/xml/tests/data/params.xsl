<?xml version="1.0"?>
<!-- Writes the two parameters and the input's title; declares Latin-1 output. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="ISO-8859-1"/>
  <xsl:param name="who" select="'nobody'"/>
  <xsl:param name="mode"/>
  <xsl:template match="/">
    <out who="{$who}" mode="{$mode}"><xsl:value-of select="/doc/title"/></out>
  </xsl:template>
</xsl:stylesheet>
